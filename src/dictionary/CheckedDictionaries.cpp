#include "dictionary/CheckedDictionaries.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/DictionarySchema.h"
#include "settings/PrivateFolder.h"

namespace {

constexpr std::size_t kMaxFiles = 64;
constexpr std::size_t kMaxBytes = 16384;

// The layout a file was checked against: a build that expects another one
// checks the file again.
std::string LayoutTag() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto objects : {DictionarySchema::Tables(), DictionarySchema::Indexes()}) {
        for (const DictionarySchema::Object& object : objects) {
            for (const std::string_view part :
                 {object.type, object.name, object.table, object.sql}) {
                hash.addData(QByteArrayView(part.data(), static_cast<qsizetype>(part.size())));
                hash.addData(QByteArrayView("\0", 1));
            }
        }
    }
    return hash.result().toHex().left(16).toStdString();
}

// One line of the record. A change time without a fraction of a second comes
// from a file system too coarse to tell two versions of a file apart by it:
// such a file is never recorded.
std::optional<std::string> Entry(const struct stat& file) {
    if (file.st_ctim.tv_nsec == 0) return std::nullopt;
    static const std::string tag = LayoutTag();
    std::string line = tag + ' ';
    for (const long long value :
         {static_cast<long long>(file.st_dev), static_cast<long long>(file.st_ino),
          static_cast<long long>(file.st_size), static_cast<long long>(file.st_mtim.tv_sec),
          static_cast<long long>(file.st_mtim.tv_nsec), static_cast<long long>(file.st_ctim.tv_sec),
          static_cast<long long>(file.st_ctim.tv_nsec)}) {
        line.append(std::to_string(value)).append(1, ' ');
    }
    line.back() = '\n';
    return line;
}

QByteArray RecordPath(const QString& folder) {
    return QFile::encodeName(folder + QStringLiteral("/checked-dictionaries"));
}

// The record's lines, when it is a small regular file of ours that no one
// else may write; a last line without its end is not one.
std::optional<std::vector<std::string>> ReadRecord(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::string text;
    bool sound = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                 status.st_uid == ::getuid() && (status.st_mode & 022) == 0 &&
                 static_cast<std::size_t>(status.st_size) <= kMaxBytes;
    char buffer[4096];
    while (sound) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            sound = n == 0;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        sound = text.size() <= kMaxBytes;
    }
    ::close(fd);
    if (!sound) return std::nullopt;
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(text.substr(start, end - start + 1));
    }
    return lines;
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

namespace CheckedDictionaries {

bool Contains(const struct stat& file) {
    const std::optional<std::string> entry = Entry(file);
    if (!entry) return false;
    const QString folder = PrivateCacheFolder();
    if (folder.isEmpty()) return false;
    const std::optional<std::vector<std::string>> lines = ReadRecord(RecordPath(folder));
    return lines && std::find(lines->begin(), lines->end(), *entry) != lines->end();
}

void Add(const struct stat& file) {
    const std::optional<std::string> entry = Entry(file);
    if (!entry) return;
    const QString folder = PrivateCacheFolder();
    if (folder.isEmpty()) return;
    const QByteArray path = RecordPath(folder);
    // The latest files, this one last: the record never grows past a few.
    std::vector<std::string> lines = ReadRecord(path).value_or(std::vector<std::string>());
    std::erase(lines, *entry);
    if (lines.size() >= kMaxFiles) lines.erase(lines.begin(), lines.end() - (kMaxFiles - 1));
    std::string text;
    for (const std::string& line : lines) text += line;
    text += *entry;
    // Written whole beside it and renamed over it: a reader sees one record or the other.
    QByteArray temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return;
    const bool written = WriteAll(fd, text);
    if (::close(fd) != 0 || !written || ::rename(temporary.constData(), path.constData()) != 0) {
        ::unlink(temporary.constData());
    }
}

}  // namespace CheckedDictionaries
