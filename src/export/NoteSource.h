#pragma once

#include <QString>
#include <vector>

#include "export/StudyNote.h"

class Database;

// A word to export: the headword, its direction ("ro-en", "en-ro") and the user's note.
struct ExportedWord {
    QString headword;
    QString direction;
    QString note;
};

// The notes of the words with their translations from the dictionary: each headword is looked
// up as the window looks it up, in its own direction; a word the dictionary no longer has keeps
// an empty translation.
std::vector<StudyNote> NotesFromDictionary(Database& db, const std::vector<ExportedWord>& words);
