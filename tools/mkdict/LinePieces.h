#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// An input file opened and checked before anything is built, then read some
// megabytes of whole lines at a time: a large extract is never held at once.
class LinePieces {
  public:
    // Nullopt with the reason in *problem, as ReadRegularFile gives it.
    static std::optional<LinePieces> Open(const QString& path, qint64 maxBytes, QString* problem);
    ~LinePieces();
    LinePieces(LinePieces&& other) noexcept;
    LinePieces(const LinePieces&) = delete;
    LinePieces& operator=(const LinePieces&) = delete;
    LinePieces& operator=(LinePieces&& other) noexcept;

    // The size when opened.
    qint64 Size() const { return m_size; }
    // The next lines, each with its line end; the file's last line may have
    // none. Empty at the end of the file; nullopt, with the reason in *problem,
    // when reading fails or the file grew past the limit.
    std::optional<QByteArray> Next(QString* problem);

  private:
    LinePieces(int fd, qint64 size, qint64 maxBytes)
        : m_fd(fd), m_size(size), m_maxBytes(maxBytes) {}

    int m_fd;
    qint64 m_size;
    qint64 m_maxBytes;
    qint64 m_read = 0;
    QByteArray m_rest;  // read, after the last line end handed out
};
