#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace {

// A folder no one else can put a name into: ours, a real folder (not a link
// to one), and closed to the group and to others.
bool IsPrivateFolder(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

// $XDG_RUNTIME_DIR when it is private as it should be; else "velta" in the
// user's cache folder, made private. Never a shared folder such as /tmp, where
// another user could take the name first.
QString LockFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return runtime;
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache)) cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString folder = cache + QStringLiteral("/velta");
    ::mkdir(QFile::encodeName(cache).constData(), 0700);
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return IsPrivateFolder(folder) ? folder : QString();
}

}  // namespace

bool HoldInstanceLock(const QString& lockName) {
    QString name = lockName;
    const QString folder = LockFolder();
    if (folder.isEmpty()) return false;
    name.replace(u'/', u'_');
    const QByteArray path =
        QFile::encodeName(folder + QStringLiteral("/velta-") + name + QStringLiteral(".lock"));
    // Not inherited by programs we start, and no following a planted link.
    const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    struct stat status {};
    if (fstat(fd, &status) != 0 || status.st_uid != getuid() || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    // Kept open for the rest of the process: closing it would drop the lock.
    return true;
}
