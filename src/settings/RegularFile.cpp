/*
 * Opens the file first and checks the open descriptor, so the checks and the reads concern the
 * same file even if the name is pointed elsewhere meanwhile. ReadRegularFile gets its descriptor
 * from OpenRegularFile, then reads in pieces until the end, an error or the limit.
 */
#include "settings/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

std::optional<QByteArray> Fail(QString* error, const QString& reason) {
    if (error) *error = reason;
    return std::nullopt;
}

QString SystemMessage(int number) { return QString::fromLocal8Bit(std::strerror(number)); }

}  // namespace

int OpenRegularFile(const QString& path, qint64 maxBytes, QString* error) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, as later calls may change errno.
        const int number = errno;
        Fail(error, number == ENOENT ? QStringLiteral("no such file") : SystemMessage(number));
        return -1;
    }
    struct stat status {};
    QString reason;
    if (::fstat(fd, &status) != 0) {
        reason = SystemMessage(errno);
    } else if (!S_ISREG(status.st_mode)) {
        reason = QStringLiteral("not a regular file");
    } else if (status.st_size > maxBytes) {
        reason = QStringLiteral("larger than %1 bytes").arg(maxBytes);
    }
    // An empty reason means every check passed; the caller now owns the descriptor.
    if (reason.isEmpty()) return fd;
    ::close(fd);
    Fail(error, reason);
    return -1;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* error) {
    const int fd = OpenRegularFile(path, maxBytes, error);
    // OpenRegularFile has already filled *error.
    if (fd < 0) return std::nullopt;
    struct stat status {};
    QByteArray bytes;
    QString reason;
    // The size only saves reallocations; if fstat fails, reading goes on without it.
    if (::fstat(fd, &status) == 0) bytes.reserve(static_cast<qsizetype>(status.st_size));
    // The file may grow while it is read: never past the limit.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) reason = SystemMessage(errno);
        // Zero is the end of the file and leaves reason empty, so the bytes are returned.
        if (n <= 0) break;
        bytes.append(buffer, n);
        if (bytes.size() > maxBytes) {
            reason = QStringLiteral("larger than %1 bytes").arg(maxBytes);
            break;
        }
    }
    ::close(fd);
    if (!reason.isEmpty()) return Fail(error, reason);
    return bytes;
}
