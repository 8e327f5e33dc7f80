#pragma once

#include <QString>
#include <vector>

#include "dictionary/Sqlite.h"

class WordList;

// Romanian headwords with diacritics for a text typed without them ("padure"
// -> "pădure"): those whose spelling without diacritics (cuvintd) begins with
// the text, those equal to it first, then in list order. The candidates come
// from the list held in memory, by putting the letters back one character at a
// time (a few binary searches a key, whatever the list's size); cuvintd is read
// only to settle an î, which in the older spelling also stands for â.
class DiacriticSuggestions {
  public:
    struct Suggestion {
        qsizetype row;
        QString headword;
        bool operator==(const Suggestion&) const = default;
    };

    static constexpr int kMost = 5;

    // db holds the Romanian word table the list was built from.
    explicit DiacriticSuggestions(Database& db);

    static bool HasRomanianLetter(QStringView text);

    // Nothing for an empty text or one that already holds a Romanian letter.
    std::vector<Suggestion> For(const WordList& romanianList, const QString& text);

  private:
    bool PlainSpellingBeginsWith(std::int64_t id, const std::u32string& key, bool* equal);

    Statement m_plain;
};
