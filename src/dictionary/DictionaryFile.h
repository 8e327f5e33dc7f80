#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <string>

// A dictionary file held open for reading: the bytes checked are the bytes the
// engine reads, whatever happens to the path afterwards. Opening refuses what
// the engine must never see: no regular file, an empty one, one another user
// could change (its owner neither the user nor root, or writable by group or
// others) and one in WAL mode, whose content is not all in the file.
class DictionaryFile {
  public:
    explicit DictionaryFile(const QString& path);
    ~DictionaryFile();
    DictionaryFile(const DictionaryFile&) = delete;
    DictionaryFile& operator=(const DictionaryFile&) = delete;

    const struct stat& Status() const { return m_status; }
    int Descriptor() const { return m_fd; }
    // The engine's name of this open file (see DescriptorUri).
    QByteArray EngineUri() const;

  private:
    int m_fd = -1;
    struct stat m_status {};
};

// Throws "<file name> is not a VELTA dictionary: <why>".
[[noreturn]] void RefuseDictionary(const QString& path, const std::string& why);
