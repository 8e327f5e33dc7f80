#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace {

// $XDG_RUNTIME_DIR is the user's own; the shared /tmp needs the user in the name.
QString LockFilePath(QString name) {
    name.replace(u'/', u'_');
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        return runtime + QStringLiteral("/velta-") + name + QStringLiteral(".lock");
    }
    return QStringLiteral("/tmp/velta-") + name + u'-' + QString::number(getuid()) +
           QStringLiteral(".lock");
}

}  // namespace

bool HoldInstanceLock(const QString& name) {
    const QByteArray path = QFile::encodeName(LockFilePath(name));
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
