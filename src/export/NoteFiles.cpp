/*
 * Turns study notes into the bytes of a tab-separated or comma-separated file and writes such
 * bytes to disk. Both formats take the same path: a note becomes a list of fields in the order of
 * StudyNote::FieldNames, and Row quotes and joins them. They differ in separator, line end, the
 * characters that force quotes, and whether the fields are HTML.
 */
#include "export/NoteFiles.h"

#include <QSaveFile>

namespace {

// A field with a special character is wrapped in quotes and its own quotes are doubled: a"b
// becomes "a""b". The quote itself must therefore be in special, as it is in both formats.
QByteArray Quoted(const QString& field, const QString& special) {
    bool quote = false;
    for (const QChar c : special) quote = quote || field.contains(c);
    if (!quote) return field.toUtf8();
    QString doubled = field;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return '"' + doubled.toUtf8() + '"';
}

QByteArray Row(const QStringList& fields, char separator, const QString& special,
               const char* lineEnd) {
    QByteArray row;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) row += separator;
        row += Quoted(fields[i], special);
    }
    return row + lineEnd;
}

QStringList Fields(const StudyNote& note, bool html) {
    QStringList fields;
    for (const QString& name : StudyNote::FieldNames()) fields.append(note.Field(name, html));
    return fields;
}

}  // namespace

namespace NoteFiles {

QByteArray AnkiText(const std::vector<StudyNote>& notes) {
    const QString special = QStringLiteral("\t\"\r\n");
    QByteArray text = "#separator:tab\n#html:true\n#columns:";
    text += Row(StudyNote::FieldNames(), '\t', special, "\n");
    for (const StudyNote& note : notes) text += Row(Fields(note, true), '\t', special, "\n");
    return text;
}

QByteArray Csv(const std::vector<StudyNote>& notes) {
    const QString special = QStringLiteral(",\"\r\n");
    QByteArray text = Row(StudyNote::FieldNames(), ',', special, "\r\n");
    for (const StudyNote& note : notes) text += Row(Fields(note, false), ',', special, "\r\n");
    return text;
}

bool Save(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that commit() renames over path, so a failure before
    // that leaves an existing file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace NoteFiles
