#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

#include "settings/SettingsPath.h"

// Raised when a settings write cannot be carried out; names the file in full.
class IniWriteError : public std::runtime_error {
  public:
    explicit IniWriteError(const QString& path);
    QString Path() const { return m_path; }

  private:
    QString m_path;
};

// Profile-style settings file ("[section]" lines and "key=value" lines). Every call reads the
// file afresh, since other code may write it too, and every write replaces the file atomically.
// Section and key names are matched without regard to letter case.
class IniFile {
  public:
    explicit IniFile(QString path);

    QString FileName() const;

    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;

    // Names must not be empty keys, hold line breaks, or make a key line look like a comment,
    // a section or a split key (std::invalid_argument); line breaks in values become spaces.
    // Throws IniWriteError when the file cannot be written.
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteString(const QString& section, const QString& key, const QString& value);

  private:
    std::optional<QString> Read(const QString& section, const QString& key) const;

    QString m_path;
};
