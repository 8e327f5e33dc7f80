/*
 * Reads and writes single values of one settings file, keeping no parsed contents between calls.
 * The three readers go through Read, which checks the folder, loads the bytes, parses them and
 * looks the key up; a failure at any of these steps ends in the caller's default. The writers turn
 * their value into text and meet in WriteString, which reloads the file, edits that one key in
 * memory and swaps the whole file in. Trouble is silent in a read but throws in a write.
 */
#include "settings/IniFile.h"

#include <QFile>

#include "settings/AtomicFile.h"
#include "settings/IniDocument.h"
#include "settings/IniNumber.h"
#include "settings/RegularFile.h"
#include "settings/SettingsPath.h"

namespace {

// Far more than any settings file holds; a larger one is not ours.
constexpr qint64 kMaxSettingsBytes = 1 << 20;

bool HasLineBreak(QStringView text) { return text.contains(u'\n') || text.contains(u'\r'); }

void CheckNames(const QString& section, const QString& key) {
    // An empty section name passes: it is written as "[]" and found again as the empty name.
    if (HasLineBreak(section)) throw std::invalid_argument("settings section holds a line break");
    // The parser splits at the first '=', so key "a=b" with value 1 would give the line "a=b=1"
    // and read back as key "a" with value "b=1".
    if (key.isEmpty() || HasLineBreak(key) || key.contains(u'=') || key.startsWith(u';') ||
        key.startsWith(u'[')) {
        throw std::invalid_argument("settings key cannot form a key line");
    }
}

}  // namespace

IniWriteError::IniWriteError(const QString& path)
    : std::runtime_error((QStringLiteral("Unable to write to ") + path).toStdString()),
      m_path(path) {}

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QString IniFile::FileName() const { return m_path; }

std::optional<QString> IniFile::Read(const QString& section, const QString& key) const {
    if (!SettingsFolderIsTheUsersOwn(m_path)) return std::nullopt;
    std::optional<QByteArray> bytes = ReadRegularFile(m_path, kMaxSettingsBytes);
    if (!bytes) return std::nullopt;
    const ini::IniDocument document(std::move(*bytes));
    // The parser trims the names it finds, so a name with outer blanks would match nothing unless
    // it is trimmed here too.
    return document.Value(section.trimmed(), key.trimmed());
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    const auto text = Read(section, key);
    if (!text) return defaultValue;
    return ini::ParseInteger(*text).value_or(defaultValue);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    const auto text = Read(section, key);
    if (!text) return defaultValue;
    const auto number = ini::ParseInteger(*text);
    // Any number but zero is true, so "2" and "-1" count as true; a word such as "yes" is no
    // number and gives the default.
    return number ? *number != 0 : defaultValue;
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    return Read(section, key).value_or(defaultValue);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    CheckNames(sectionName, keyName);
    QString line = value;
    // Each character is replaced on its own, so CRLF becomes two spaces. A break left in would end
    // the key line early and turn its rest into a line of its own.
    line.replace(u'\r', u' ').replace(u'\n', u' ');

    QByteArray bytes;
    QString problem;
    // A missing file leaves bytes empty and the document starts from nothing. The exact wording of
    // the problem decides this, so the text compared below must stay in step with ReadRegularFile.
    if (std::optional<QByteArray> content = ReadRegularFile(m_path, kMaxSettingsBytes, &problem)) {
        bytes = std::move(*content);
    } else if (problem != QLatin1String("no such file")) {
        // Rewriting a file we cannot read would throw its contents away.
        throw IniWriteError(m_path);
    }
    ini::IniDocument document(std::move(bytes));
    document.SetValue(sectionName, keyName, line);
    CreateUserSettingsFolderFor(m_path);
    // Tested after the creation step, because the test fails for a folder that does not exist and
    // a first write would then never succeed.
    if (!SettingsFolderIsTheUsersOwn(m_path)) throw IniWriteError(m_path);
    if (!ini::ReplaceFileAtomically(m_path, document.Bytes())) throw IniWriteError(m_path);
}
