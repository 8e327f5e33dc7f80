#include "lookup/NearestHeadwords.h"

#include <QList>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "dictionary/WordList.h"
#include "text/Collation.h"
#include "text/PlainSpelling.h"

namespace {

// Beginnings visited at most: a bound on the work for any text.
constexpr long kMostVisits = 60000;

// The code point at a character index of a UTF-8 text; U+0 past its end.
char32_t CodePointAt(std::string_view utf8, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t count = 0; at < utf8.size(); ++count) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (count == index) {
            if (length == 1 || at + length > utf8.size()) return lead;
            char32_t c = lead & (0xFF >> (length + 1));
            for (std::size_t i = 1; i < length; ++i) {
                c = (c << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
            }
            return c;
        }
        at += length;
    }
    return 0;
}

std::uint32_t PlainWeight(char32_t c) { return Collation::Weight(PlainLetter(c)); }

bool IsVowel(std::uint32_t plainWeight) {
    for (const char32_t vowel : U"aeiouy") {
        if (plainWeight == Collation::Weight(vowel)) return true;
    }
    return false;
}

// How far apart two texts are, by the slips people make most: a letter doubled or
// undoubled and two letters swapped weigh less than a letter missing, added or
// wrong; one vowel for another less than other letters.
double SlipWeight(const QString& typed, const QString& headword) {
    std::vector<std::uint32_t> a;
    std::vector<std::uint32_t> b;
    for (const uint c : typed.toUcs4()) a.push_back(PlainWeight(c));
    for (const uint c : headword.toUcs4()) b.push_back(PlainWeight(c));
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    std::vector<std::vector<double>> d(n + 1, std::vector<double>(m + 1, 0));
    for (std::size_t i = 1; i <= n; ++i) {
        d[i][0] = d[i - 1][0] + (i > 1 && a[i - 1] == a[i - 2] ? 0.5 : 1);
    }
    for (std::size_t j = 1; j <= m; ++j) {
        d[0][j] = d[0][j - 1] + (j > 1 && b[j - 1] == b[j - 2] ? 0.5 : 1);
    }
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const double removed = i > 1 && a[i - 1] == a[i - 2] ? 0.5 : 1;
            const double added = j > 1 && b[j - 1] == b[j - 2] ? 0.5 : 1;
            const double replaced = a[i - 1] == b[j - 1]                     ? 0
                                    : IsVowel(a[i - 1]) && IsVowel(b[j - 1]) ? 0.8
                                                                             : 1;
            // Few slips change a word's first letter.
            const double first = i == 1 || j == 1 ? 0.2 : 0;
            double best = std::min({d[i - 1][j] + removed + first, d[i][j - 1] + added + first,
                                    d[i - 1][j - 1] + replaced + first});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                best = std::min(best, d[i - 2][j - 2] + 0.7);
            }
            d[i][j] = best;
        }
    }
    return d[n][m];
}

class Search {
  public:
    Search(const WordList& list, const QString& text) : m_list(list) {
        for (const uint c : text.toUcs4()) {
            m_text.push_back(PlainWeight(c));
            m_letters.emplace_back();
            for (const char32_t letter : LettersWithDiacritics(c)) {
                m_letters.back().push_back(Collation::Weight(letter));
            }
        }
    }

    std::map<qsizetype, int> Run() {
        std::u32string key;
        Visit(key, 0, m_list.Count(), 0, 0);
        return m_found;
    }

  private:
    void Record(qsizetype row, int slips) {
        const auto [at, added] = m_found.emplace(row, slips);
        if (!added) at->second = std::min(at->second, slips);
    }

    void Narrowed(std::u32string& key, std::uint32_t weight, qsizetype first, qsizetype last,
                  std::size_t next, int slips) {
        key.push_back(weight);
        const auto [from, to] = m_list.RowsBeginningWith(key, first, last);
        if (from < to) Visit(key, from, to, next, slips);
        key.pop_back();
    }

    void Visit(std::u32string& key, qsizetype first, qsizetype last, std::size_t at, int slips) {
        if (++m_visits > kMostVisits) return;
        const std::size_t depth = key.size();
        const std::size_t left = m_text.size() - at;
        // The entry equal to the beginning sorts first among those beginning with it.
        qsizetype children = first;
        while (children < last && CodePointAt(m_list.ViewAt(children), depth) == 0) {
            if (slips + static_cast<int>(left) <= NearestHeadwords::kMostSlips) {
                Record(children, slips + static_cast<int>(left));
            }
            ++children;
        }
        if (at < m_text.size()) {
            for (const std::uint32_t letter : m_letters[at]) {
                Narrowed(key, letter, children, last, at + 1, slips);
            }
        }
        if (slips == NearestHeadwords::kMostSlips) return;
        // A letter of the text too many.
        if (at < m_text.size()) Visit(key, first, last, at + 1, slips + 1);
        // Two letters swapped.
        if (at + 1 < m_text.size() && m_text[at] != m_text[at + 1]) {
            for (const std::uint32_t second : m_letters[at + 1]) {
                key.push_back(second);
                const auto [from, to] = m_list.RowsBeginningWith(key, children, last);
                if (from < to) {
                    for (const std::uint32_t firstLetter : m_letters[at]) {
                        Narrowed(key, firstLetter, from, to, at + 2, slips + 1);
                    }
                }
                key.pop_back();
            }
        }
        // Each next letter the entries have: one missing from the text, or in place of one.
        for (qsizetype row = children; row < last;) {
            const char32_t next = CodePointAt(m_list.ViewAt(row), depth);
            key.push_back(Collation::Weight(next));
            const auto [from, to] = m_list.RowsBeginningWith(key, row, last);
            if (from < to) {
                Visit(key, from, to, at, slips + 1);
                if (at < m_text.size() && PlainWeight(next) != m_text[at]) {
                    Visit(key, from, to, at + 1, slips + 1);
                }
            }
            key.pop_back();
            row = std::max(to, row + 1);
        }
    }

    const WordList& m_list;
    std::u32string m_text;
    std::vector<std::u32string> m_letters;
    std::map<qsizetype, int> m_found;
    long m_visits = 0;
};

}  // namespace

QStringList NearestHeadwords::In(const WordList& list, const QString& text, int most) {
    QStringList nearest;
    if (text.isEmpty() || text.size() > kLongestText || list.IsEmpty()) return nearest;
    const std::map<qsizetype, int> found = Search(list, text).Run();
    struct Ranked {
        qsizetype row;
        QString headword;
        double weight;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(found.size());
    for (const auto& [row, slips] : found) {
        QString headword = list.HeadwordAt(row);
        const double weight = SlipWeight(text, headword);
        ranked.push_back({row, std::move(headword), weight});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
        if (a.weight != b.weight) return a.weight < b.weight;
        return std::abs(a.headword.size() - text.size()) <
               std::abs(b.headword.size() - text.size());
    });
    for (const Ranked& entry : ranked) {
        if (!nearest.contains(entry.headword, Qt::CaseInsensitive)) nearest.append(entry.headword);
        if (nearest.size() == most) break;
    }
    return nearest;
}
