/*
 * Carries study notes into the JSON array that AnkiConnect takes, steered by a mapping from the
 * note type's fields to ours. FirstMapping proposes such a mapping, FieldsLine and FieldsFromLine
 * take it to text and back, and AnkiNotesJson walks it once for each note.
 */
#include "anki/AnkiNotes.h"

#include <QJsonDocument>
#include <QJsonObject>

QString AnkiTarget::FieldsLine() const {
    QJsonObject object;
    for (auto it = fields.begin(); it != fields.end(); ++it) object.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QMap<QString, QString> AnkiTarget::FieldsFromLine(const QString& line) {
    QMap<QString, QString> fields;
    // Text that does not parse as a JSON object gives an empty object here, and so an empty
    // mapping rather than an error.
    const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
    const QStringList ours = StudyNote::FieldNames();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (ours.contains(it.value().toString())) fields.insert(it.key(), it.value().toString());
    }
    return fields;
}

QMap<QString, QString> AnkiTarget::FirstMapping(const QStringList& noteTypeFields) {
    QMap<QString, QString> fields;
    const QStringList ours = StudyNote::FieldNames();
    // Stops at the shorter list: five note type fields against three of ours map the first three
    // and leave two without an entry.
    for (qsizetype i = 0; i < noteTypeFields.size() && i < ours.size(); ++i) {
        fields.insert(noteTypeFields[i], ours[i]);
    }
    return fields;
}

QJsonArray AnkiNotesJson(const std::vector<StudyNote>& notes, const AnkiTarget& target) {
    QJsonArray array;
    for (const StudyNote& note : notes) {
        QJsonObject fields;
        for (auto it = target.fields.begin(); it != target.fields.end(); ++it) {
            fields.insert(it.key(), note.Field(it.value(), true));
        }
        array.append(QJsonObject{
            {QStringLiteral("deckName"), target.deck},
            {QStringLiteral("modelName"), target.noteType},
            {QStringLiteral("fields"), fields},
            {QStringLiteral("options"),
             QJsonObject{{QStringLiteral("allowDuplicate"), false},
                         {QStringLiteral("duplicateScope"), QStringLiteral("deck")}}},
            {QStringLiteral("tags"), QJsonArray{QStringLiteral("velta")}},
        });
    }
    return array;
}
