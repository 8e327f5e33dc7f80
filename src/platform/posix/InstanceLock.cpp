#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "settings/PrivateFolder.h"

namespace {

// $XDG_RUNTIME_DIR when it is private as it should be; else "velta" in the
// user's cache folder, made private. Never a shared folder such as /tmp, where
// another user could take the name first.
QString LockFolder() {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return runtime;
    return PrivateCacheFolder();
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
