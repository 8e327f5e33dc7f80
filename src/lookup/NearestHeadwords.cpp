#include "lookup/NearestHeadwords.h"

#include <QList>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/WordList.h"
#include "text/Collation.h"
#include "text/PlainSpelling.h"

namespace {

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

// Letters of a headword beyond the longest text within reach are not in the trie.
constexpr std::size_t kDeepest = NearestHeadwords::kLongestText + NearestHeadwords::kMostSlips + 1;

// Sorted neighbours share their beginnings: a row adds about four letters to the trie.
constexpr std::size_t kBeginningsPerRow = 8;

// The weights of a UTF-8 text's characters, at most kDeepest of them.
void WeightsOf(std::string_view utf8, std::string& key, std::vector<std::uint32_t>& weights) {
    Collation::AssignSortKey(key, utf8);
    weights.clear();
    for (std::size_t i = 0; i + 2 < key.size() && weights.size() < kDeepest; i += 3) {
        weights.push_back(static_cast<std::uint32_t>(static_cast<unsigned char>(key[i]) << 16) |
                          static_cast<std::uint32_t>(static_cast<unsigned char>(key[i + 1]) << 8) |
                          static_cast<unsigned char>(key[i + 2]));
    }
}

// One text's letters as the trie's letters are matched against them: for a letter's
// weight, the bits of the text's letters it stands for (a typed a stands for a, ă and â).
class TypedText {
  public:
    explicit TypedText(const QString& text) {
        std::vector<std::uint32_t> plain;
        for (const uint c : text.toUcs4()) {
            plain.push_back(PlainWeight(c));
            std::vector<std::uint32_t> weights;
            for (const char32_t variant : LettersWithDiacritics(c)) {
                weights.push_back(Collation::Weight(variant));
            }
            m_letters.push_back(std::move(weights));
        }
        for (std::size_t i = 0; i + 1 < plain.size(); ++i) {
            if (plain[i] != plain[i + 1]) m_swappable |= Bit(i);
        }
        m_table.resize(kTableSize);
        for (std::size_t i = 0; i < m_letters.size(); ++i) {
            for (const std::uint32_t weight : m_letters[i]) {
                if (weight < kTableSize) m_table[weight] |= Bit(i);
            }
        }
    }

    std::size_t Size() const { return m_letters.size(); }
    // Bit i: letters i and i + 1 differ, so that swapping them is a slip.
    std::uint64_t Swappable() const { return m_swappable; }

    std::uint64_t Matching(std::uint32_t weight) const {
        if (weight < kTableSize) return m_table[weight];
        std::uint64_t mask = 0;
        for (std::size_t i = 0; i < m_letters.size(); ++i) {
            const auto& weights = m_letters[i];
            if (std::find(weights.begin(), weights.end(), weight) != weights.end()) mask |= Bit(i);
        }
        return mask;
    }

  private:
    // Latin letters, which the dictionary holds, from a table; others as met.
    static constexpr std::uint32_t kTableSize = 0x400;

    static std::uint64_t Bit(std::size_t i) { return std::uint64_t{1} << i; }

    std::vector<std::vector<std::uint32_t>> m_letters;
    std::uint64_t m_swappable = 0;
    std::vector<std::uint64_t> m_table;
};

}  // namespace

NearestHeadwords::NearestHeadwords(const WordList& list) : m_list(list) {
    m_weights.push_back(0);
    m_depths.push_back(0);
    m_ends.push_back(0);
    m_longest.push_back(0);
    // Room for more beginnings than a list's rows usually make, so that the columns are not
    // copied as they grow; only what is written takes memory.
    const auto rows = static_cast<std::size_t>(list.Count());
    m_rowNodes.reserve(rows);
    for (auto* column : {&m_weights, &m_ends}) column->reserve(rows * kBeginningsPerRow);
    for (auto* column : {&m_depths, &m_longest}) column->reserve(rows * kBeginningsPerRow);
    // The beginnings of the row before, by length; the root first.
    std::vector<std::uint32_t> open{0};
    std::vector<std::uint32_t> previous;
    std::vector<std::uint32_t> weights;
    std::string key;
    const auto closeDeeperThan = [&](std::size_t depth) {
        while (open.size() > depth + 1) {
            const std::uint32_t closed = open.back();
            m_ends[closed] = static_cast<std::uint32_t>(m_weights.size());
            open.pop_back();
            m_longest[open.back()] = std::max(m_longest[open.back()], m_longest[closed]);
        }
    };
    for (qsizetype row = 0; row < list.Count(); ++row) {
        WeightsOf(list.ViewAt(row), key, weights);
        std::size_t shared = 0;
        while (shared < weights.size() && shared < previous.size() &&
               weights[shared] == previous[shared]) {
            ++shared;
        }
        closeDeeperThan(shared);
        for (std::size_t depth = shared; depth < weights.size(); ++depth) {
            open.push_back(static_cast<std::uint32_t>(m_weights.size()));
            m_weights.push_back(weights[depth]);
            m_depths.push_back(static_cast<std::uint8_t>(depth + 1));
            m_ends.push_back(0);
            m_longest.push_back(0);
        }
        // A headword too long to be within reach ends deeper than any text can: never found.
        m_longest[open.back()] = static_cast<std::uint8_t>(weights.size());
        m_rowNodes.push_back(open.back());
        std::swap(previous, weights);
    }
    closeDeeperThan(0);
    m_ends[0] = static_cast<std::uint32_t>(m_weights.size());
}

std::vector<std::uint32_t> NearestHeadwords::Within(const QString& text) const {
    const TypedText typed(text);
    const std::size_t n = typed.Size();
    const std::size_t width = n + 1;
    // The slips from each beginning of the text to the trie's beginning being read, a row
    // for each of its lengths. Only the cells within kMostSlips of the diagonal can be in
    // reach: the others stay at kOut, which stands for any number of slips beyond.
    constexpr std::uint8_t kOut = kMostSlips + 1;
    std::vector<std::uint8_t> slips((kDeepest + 1) * width, kOut);
    for (std::size_t i = 0; i <= std::min<std::size_t>(n, kMostSlips); ++i) {
        slips[i] = static_cast<std::uint8_t>(i);
    }
    std::array<std::uint64_t, kDeepest + 1> matchingAt{};
    std::vector<std::uint32_t> found;
    for (std::size_t node = 1; node < m_weights.size();) {
        const std::size_t depth = m_depths[node];
        const std::uint64_t matching = typed.Matching(m_weights[node]);
        matchingAt[depth] = matching;
        const std::uint8_t* above = &slips[(depth - 1) * width];
        const std::uint8_t* twoAbove = depth > 1 ? &slips[(depth - 2) * width] : nullptr;
        std::uint8_t* here = &slips[depth * width];
        // The text's letters that no headword continuing this beginning has room for.
        const std::size_t room = m_longest[node] - depth;
        const auto unmatched = [&](std::size_t i) { return n - i > room ? n - i - room : 0; };
        std::size_t least = kOut;
        if (depth <= kMostSlips) {
            here[0] = static_cast<std::uint8_t>(depth);
            least = here[0] + unmatched(0);
        }
        const std::size_t from =
            std::max<std::size_t>(1, depth > kMostSlips ? depth - kMostSlips : 1);
        const std::size_t to = std::min(n, depth + kMostSlips);
        for (std::size_t i = from; i <= to; ++i) {
            const std::uint64_t bit = std::uint64_t{1} << (i - 1);
            int best = std::min({above[i], here[i - 1], above[i - 1]}) + 1;
            if ((matching & bit) != 0) best = std::min<int>(best, above[i - 1]);
            // The letter before and this one, swapped.
            if (twoAbove != nullptr && i > 1 && (typed.Swappable() & (bit >> 1)) != 0 &&
                (matchingAt[depth - 1] & bit) != 0 && (matching & (bit >> 1)) != 0) {
                best = std::min(best, twoAbove[i - 2] + 1);
            }
            here[i] = static_cast<std::uint8_t>(std::min<int>(best, kOut));
            least = std::min(least, here[i] + unmatched(i));
        }
        if (here[n] <= kMostSlips) {
            const auto [first, last] = std::equal_range(m_rowNodes.begin(), m_rowNodes.end(), node);
            for (auto at = first; at != last; ++at) {
                found.push_back(static_cast<std::uint32_t>(at - m_rowNodes.begin()));
            }
        }
        node = least > kMostSlips ? m_ends[node] : node + 1;
    }
    return found;
}

QStringList NearestHeadwords::Of(const QString& text, int most) const {
    QStringList nearest;
    if (text.isEmpty() || text.size() > kLongestText || m_list.IsEmpty()) return nearest;
    const std::vector<std::uint32_t> rows = Within(text);
    struct Ranked {
        QString headword;
        double weight;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(rows.size());
    for (const std::uint32_t row : rows) {
        QString headword = m_list.HeadwordAt(row);
        const double weight = SlipWeight(text, headword);
        ranked.push_back({std::move(headword), weight});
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
