#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "settings/PrivateFolder.h"

namespace {

InstanceLock Unavailable(const QString& problem) {
    return {InstanceLock::State::Unavailable, problem};
}

QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// $XDG_RUNTIME_DIR when it is private as it should be; else "velta" in the
// user's cache folder, made private. Never a shared folder such as /tmp, where
// another user could take the name first. Empty, with the reason, when neither is.
QString LockFolder(QString& problem) {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return runtime;
    QString cache = PrivateCacheFolder();
    if (!cache.isEmpty()) return cache;
    const QString wanted = CacheFolderPath();
    problem = wanted.isEmpty() ? QStringLiteral(
                                     "XDG_RUNTIME_DIR, XDG_CACHE_HOME and HOME are all unset, "
                                     "so there is no folder for it")
                               : QStringLiteral(
                                     "its folder %1 is not the user's own private folder (it "
                                     "cannot be made, is a link, belongs to another user or "
                                     "others may write to it)")
                                     .arg(wanted);
    return {};
}

}  // namespace

InstanceLock HoldInstanceLock(const QString& lockName) {
    QString problem;
    const QString folder = LockFolder(problem);
    if (folder.isEmpty()) return Unavailable(problem);
    QString name = lockName;
    name.replace(u'/', u'_');
    const QString file = folder + QStringLiteral("/velta-") + name + QStringLiteral(".lock");
    const QByteArray path = QFile::encodeName(file);
    // Not inherited by programs we start, and no following a planted link.
    const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Unavailable(QStringLiteral("cannot open %1: %2").arg(file, SystemError()));
    struct stat status {};
    if (fstat(fd, &status) != 0 || status.st_uid != getuid()) {
        close(fd);
        return Unavailable(QStringLiteral("%1 belongs to another user").arg(file));
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool elsewhere = errno == EWOULDBLOCK;
        const QString error = SystemError();
        close(fd);
        if (elsewhere) return {InstanceLock::State::HeldElsewhere, {}};
        return Unavailable(QStringLiteral("cannot lock %1: %2").arg(file, error));
    }
    // Kept open for the rest of the process: closing it would drop the lock.
    return {InstanceLock::State::Held, {}};
}
