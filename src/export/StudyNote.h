#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A word as it leaves the program for a flash-card program or a spreadsheet.
struct StudyNote {
    QString word;
    // The translation as plain text, one line a sense group.
    QString translation;
    QString partOfSpeech;
    QString direction;
    QString note;

    // The names of the fields, in the order the files write them.
    static QStringList FieldNames();
    // The field of that name; the translation as simple HTML when html is set.
    QString Field(const QString& name, bool html) const;
};

// The note of a headword from its translation document (RTF): the parts of speech it lists
// and the lines of its senses and phrases.
StudyNote NoteFromDocument(const QString& headword, const QString& direction, const QString& note,
                           const QByteArray& document);

// Text as HTML shows it: & < > " escaped, line breaks as <br>.
QString PlainToHtml(const QString& text);
