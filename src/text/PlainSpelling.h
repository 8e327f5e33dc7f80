#pragma once

#include <QString>
#include <string>

// A text with its Romanian diacritics taken off (ă â → a, î → i, ş ș → s,
// ţ ț → t, capitals alike): the spelling without diacritics, as most keyboards
// type Romanian and as the dictionary's cuvintd column holds it.
QString WithoutDiacritics(QString text);
// The plain letter a character stands for; other characters as they are.
char32_t PlainLetter(char32_t c);
// Whether the character is one of those letters with a diacritic.
bool IsRomanianDiacritic(char32_t c);
// The lower-case letters a letter typed without diacritics may stand for: itself and its
// letters with diacritics (a: a ă â; i: i î; s: s ş; t: t ţ); any other character alone.
std::u32string LettersWithDiacritics(char32_t typed);
