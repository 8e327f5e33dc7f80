#include "lookup/DiacriticSuggestions.h"

#include <QList>
#include <algorithm>
#include <string>

#include "dictionary/WordList.h"
#include "text/Collation.h"
#include "text/PlainSpelling.h"

namespace {

bool IsRomanianLetter(char32_t c) {
    switch (QChar::toLower(c)) {
        case U'ă':
        case U'â':
        case U'î':
        case U'ş':
        case U'ș':
        case U'ţ':
        case U'ț':
            return true;
        default:
            return false;
    }
}

// The letters a plain letter stands for. Inside a word the older spelling
// writes î for â (cîine), so an a there may be an î as well.
std::u32string LettersFor(char32_t typed, bool insideWord) {
    std::u32string letters = LettersWithDiacritics(typed);
    if (insideWord && letters.front() == U'a') letters.push_back(U'î');
    return letters;
}

std::size_t CodePointCount(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool HasNonAscii(std::string_view utf8) {
    return std::any_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) != 0; });
}

// Entries whose first characters are one spelling with diacritics put back.
struct Candidate {
    std::u32string key;
    bool hasI = false;  // the key holds an î, which only cuvintd can settle
    qsizetype first;
    qsizetype last;
};

}  // namespace

DiacriticSuggestions::DiacriticSuggestions(Database& db)
    : m_plain(db.Prepare("select cuvintd from lista1 where Id = ?1")) {}

bool DiacriticSuggestions::HasRomanianLetter(QStringView text) {
    const QList<uint> codePoints = text.toUcs4();
    return std::any_of(codePoints.begin(), codePoints.end(),
                       [](uint c) { return IsRomanianLetter(c); });
}

bool DiacriticSuggestions::PlainSpellingBeginsWith(std::int64_t id, const std::u32string& key,
                                                   bool* equal) {
    if (!m_plain.Reset().Bind(1, id).Step()) return false;
    const std::string_view plain = m_plain.ColumnUtf8(0);
    if (Collation::ComparePrefix(plain, key) != 0) return false;
    *equal = CodePointCount(plain) == key.size();
    return true;
}

std::vector<DiacriticSuggestions::Suggestion> DiacriticSuggestions::For(const WordList& list,
                                                                        const QString& text) {
    std::vector<Suggestion> found;
    if (text.isEmpty() || HasRomanianLetter(text)) return found;
    const QList<uint> typed = text.toUcs4();
    std::u32string plainKey;
    for (const uint c : typed) plainKey.push_back(Collation::Weight(c));

    // Each character widens the spellings tried; one that no entry begins with is dropped.
    std::vector<Candidate> candidates{{{}, false, 0, list.Count()}};
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const bool insideWord = i > 0 && QChar::isLetter(typed[i - 1]);
        std::vector<Candidate> longer;
        for (const Candidate& c : candidates) {
            for (const char32_t letter : LettersFor(typed[i], insideWord)) {
                std::u32string key = c.key;
                key.push_back(Collation::Weight(letter));
                const auto [first, last] = list.RowsBeginningWith(key, c.first, c.last);
                if (first < last)
                    longer.push_back({std::move(key), c.hasI || letter == U'î', first, last});
            }
        }
        candidates = std::move(longer);
        if (candidates.empty()) return found;
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.first < b.first; });

    // An entry with diacritics whose plain spelling begins with the text; *equal
    // when it is the text. Without an î the key itself is that spelling.
    const auto matches = [&](const Candidate& c, qsizetype row, bool* equal) {
        const std::string utf8 = list.Utf8At(row);
        if (!HasNonAscii(utf8) || !HasRomanianLetter(QString::fromUtf8(utf8))) return false;
        if (c.hasI) return PlainSpellingBeginsWith(list.IdAt(row), plainKey, equal);
        *equal = CodePointCount(utf8) == c.key.size();
        return true;
    };
    const auto full = [&] { return static_cast<int>(found.size()) == kMost; };
    // Entries as long as the text sort first among those beginning with their key.
    std::vector<qsizetype> restStart;
    for (const Candidate& c : candidates) {
        qsizetype row = c.first;
        for (; row < c.last && CodePointCount(list.Utf8At(row)) == c.key.size(); ++row) {
            bool equal = false;
            if (matches(c, row, &equal) && equal) {
                found.push_back({row, list.HeadwordAt(row)});
                if (full()) return found;
            }
        }
        restStart.push_back(row);
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        for (qsizetype row = restStart[i]; row < candidates[i].last; ++row) {
            bool equal = false;
            if (matches(candidates[i], row, &equal) && !equal) {
                found.push_back({row, list.HeadwordAt(row)});
                if (full()) return found;
            }
        }
    }
    return found;
}
