#include "dictionary/DictionaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <string>

#include "dictionary/DatabaseError.h"
#include "dictionary/DescriptorVfs.h"

namespace {

constexpr int kHeaderBytes = 20;
constexpr char kPlainMagic[] = "SQLite format 3";

// As ssh treats a key file: what another user could rewrite is not trusted.
std::string ForeignChange(const struct stat& status) {
    if (status.st_uid != ::getuid() && status.st_uid != 0) {
        return "another user (uid " + std::to_string(status.st_uid) +
               ") owns it and could change it";
    }
    if ((status.st_mode & S_IWGRP) != 0) return "its group may write to it";
    if ((status.st_mode & S_IWOTH) != 0) return "every user may write to it";
    return {};
}

// A plain file tells its journal mode in the header: 1 for a rollback
// journal, 2 for WAL. An encrypted header is the engine's to read.
std::string HeaderProblem(int fd) {
    char header[kHeaderBytes];
    ssize_t n;
    while ((n = ::pread(fd, header, sizeof header, 0)) < 0 && errno == EINTR) {
    }
    if (n != kHeaderBytes || std::string_view(header, sizeof kPlainMagic) !=
                                 std::string_view(kPlainMagic, sizeof kPlainMagic)) {
        return {};
    }
    if (header[18] == 1 && header[19] == 1) return {};
    if (header[18] == 2 || header[19] == 2) return "it is in WAL mode, which VELTA does not read";
    return "its header names an unknown file format";
}

}  // namespace

void RefuseDictionary(const QString& path, const std::string& why) {
    throw DatabaseError(QFileInfo(path).fileName().toStdString() +
                        " is not a VELTA dictionary: " + why);
}

DictionaryFile::DictionaryFile(const QString& path) {
    // Non-blocking: a FIFO in its place must not hang the open.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) throw DatabaseError("unable to open database file");
    try {
        if (::fstat(m_fd, &m_status) != 0) throw DatabaseError("unable to open database file");
        if (!S_ISREG(m_status.st_mode)) RefuseDictionary(path, "not a regular file");
        if (const std::string why = ForeignChange(m_status); !why.empty())
            RefuseDictionary(path, why);
        if (m_status.st_size == 0) RefuseDictionary(path, "the file is empty");
        if (const std::string why = HeaderProblem(m_fd); !why.empty()) RefuseDictionary(path, why);
    } catch (...) {
        ::close(m_fd);
        throw;
    }
}

DictionaryFile::~DictionaryFile() { ::close(m_fd); }

QByteArray DictionaryFile::EngineUri() const {
    return QByteArray::fromStdString(DescriptorUri(m_fd));
}
