#pragma once

#include <QJsonArray>
#include <QMap>
#include <QString>
#include <vector>

#include "export/StudyNote.h"

// Where the notes go in Anki and which of our fields fills each field of its note type.
struct AnkiTarget {
    QString deck;
    QString noteType;
    // The note type's field -> one of StudyNote::FieldNames(); fields left out stay empty.
    QMap<QString, QString> fields;

    // As one line of text for the settings file, and back (nullopt when it is not one).
    QString FieldsLine() const;
    static QMap<QString, QString> FieldsFromLine(const QString& line);
    // A first mapping for a note type's fields: ours in order onto its, as far as both go.
    static QMap<QString, QString> FirstMapping(const QStringList& noteTypeFields);
};

// The notes as AnkiConnect's "notes" parameter: HTML fields, no duplicates within the deck.
QJsonArray AnkiNotesJson(const std::vector<StudyNote>& notes, const AnkiTarget& target);
