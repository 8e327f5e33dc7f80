#pragma once

#include <QString>
#include <QStringList>

class WordList;

// The headwords of a list within two slips of a text (a letter missing, added
// or wrong, or two letters swapped; letter case and diacritics set aside),
// nearest first. The list's order is a trie: the search walks the entries'
// shared beginnings and drops a beginning as soon as no slip budget is left
// for it, so it reads a small part of even a million headwords.
namespace NearestHeadwords {

inline constexpr int kMostSlips = 2;
// Texts longer than any headword would be are not searched.
inline constexpr qsizetype kLongestText = 64;

QStringList In(const WordList& list, const QString& text, int most);

}  // namespace NearestHeadwords
