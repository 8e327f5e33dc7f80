#pragma once

#include <QString>

// The three stored spellings of a Romanian headword, derived from the modern
// spelling the sources are written in.
struct Spellings {
    QString older;   // cuvint: î for â, except in the family of "român"
    QString modern;  // cuvinta
    QString plain;   // cuvintd: no diacritics, letter case kept
};

// s and t with comma below become the cedilla letters the store holds.
QString ToCedilla(QString text);

// The word's identity is its modern spelling; comma-below letters are mapped first.
Spellings RomanianSpellings(const QString& word);
