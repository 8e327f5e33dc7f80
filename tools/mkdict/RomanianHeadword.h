#pragma once

#include <QString>

// What the builder does to a Romanian headword of outside data. The extract
// holds Moldovan Cyrillic spellings ("драк"), Latin words with a Cyrillic
// look-alike letter ("Маrte" with a Cyrillic М) and common words written with
// the acute accent that marks stress ("ápă").
struct RomanianHeadword {
    enum class Change { None, LeftOutCyrillic, StressRemoved };
    Change change = Change::None;
    QString text;  // what is stored; empty when the headword is left out
};

// Stress marks come off lower-case headwords only: a capitalised one is a
// name, and a foreign name keeps its accents ("Asunción", "Yucatán").
RomanianHeadword CleanRomanianHeadword(const QString& word);
