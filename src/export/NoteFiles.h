#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "export/StudyNote.h"

// The files the notes are exported to, as UTF-8.
namespace NoteFiles {

// A text file the flash-card program imports as it is: its header lines (tab separator, HTML
// fields, the columns' names), then one note a line, a field quoted where it holds a tab, a
// quote or a line break. Every field is HTML: the plain ones escaped.
QByteArray AnkiText(const std::vector<StudyNote>& notes);
// RFC 4180: a header row, CRLF line ends, fields quoted where needed; the fields as stored.
QByteArray Csv(const std::vector<StudyNote>& notes);
// Writes the whole file or nothing; false with the reason.
bool Save(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace NoteFiles
