/*
 * Reads a file through a descriptor it owns and hands it out in pieces cut at line ends. Next
 * starts from the partial line left in m_rest, appends a block of up to 4 MiB, cuts after the last
 * line end and saves the tail for the following call. The caller repeats Next until it gets an
 * empty piece.
 */
#include "LinePieces.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "settings/RegularFile.h"

namespace {
constexpr qsizetype kPieceBytes = qsizetype{4} << 20;
}  // namespace

std::optional<LinePieces> LinePieces::Open(const QString& path, qint64 maxBytes, QString* problem) {
    const int fd = OpenRegularFile(path, maxBytes, problem);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    ::fstat(fd, &status);
    return LinePieces(fd, status.st_size, maxBytes);
}

LinePieces::~LinePieces() {
    if (m_fd >= 0) ::close(m_fd);
}

LinePieces::LinePieces(LinePieces&& other) noexcept
    : m_fd(other.m_fd),
      m_size(other.m_size),
      m_maxBytes(other.m_maxBytes),
      m_read(other.m_read),
      m_rest(std::move(other.m_rest)) {
    // Keeps other's destructor from closing the descriptor that now belongs here.
    other.m_fd = -1;
}

// The swap leaves the old descriptor with other, whose destructor closes it.
LinePieces& LinePieces::operator=(LinePieces&& other) noexcept {
    std::swap(m_fd, other.m_fd);
    std::swap(m_size, other.m_size);
    std::swap(m_maxBytes, other.m_maxBytes);
    std::swap(m_read, other.m_read);
    m_rest.swap(other.m_rest);
    return *this;
}

std::optional<QByteArray> LinePieces::Next(QString* problem) {
    QByteArray piece = std::move(m_rest);
    m_rest = QByteArray();
    for (;;) {
        const qsizetype had = piece.size();
        piece.resize(had + kPieceBytes);
        const ssize_t n = ::read(m_fd, piece.data() + had, static_cast<std::size_t>(kPieceBytes));
        if (n < 0 && errno == EINTR) {
            // Without cutting the unused room off again, the next read would land behind a gap.
            piece.resize(had);
            continue;
        }
        if (n < 0) {
            *problem = QString::fromLocal8Bit(std::strerror(errno));
            return std::nullopt;
        }
        piece.resize(had + n);
        m_read += n;
        // Counting the bytes read, not relying on m_size, catches a file that grew after it was
        // opened.
        if (m_read > m_maxBytes) {
            *problem = QStringLiteral("larger than %1 bytes").arg(m_maxBytes);
            return std::nullopt;
        }
        // A piece that is not empty here is a last line without a line end; the next call then
        // returns an empty one.
        if (n == 0) return piece;
        // A line longer than a piece makes the piece grow until its end is read.
        const std::size_t lastEnd =
            std::string_view(piece.constData() + had, static_cast<std::size_t>(n)).rfind('\n');
        if (lastEnd != std::string_view::npos) {
            // With "ab" left over and "c\nde" read, end is 2 + 1 + 1 = 4: "abc\n" is returned and
            // "de" is kept.
            const qsizetype end = had + static_cast<qsizetype>(lastEnd) + 1;
            m_rest = piece.mid(end);
            piece.truncate(end);
            return piece;
        }
    }
}
