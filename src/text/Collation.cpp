#include "text/Collation.h"

#include <QChar>
#include <QList>
#include <algorithm>
#include <array>

namespace Collation {
namespace {

// a ă â b c d e f g h i î j k l m n o p q r s ş t ţ u v w x y z
constexpr char32_t kAlphabet[] = {U'a', U'ă', U'â', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i',
                                  U'î', U'j', U'k', U'l', U'm', U'n', U'o', U'p', U'q', U'r', U's',
                                  U'ş', U't', U'ţ', U'u', U'v', U'w', U'x', U'y', U'z'};
constexpr std::uint32_t kLetterCount = std::size(kAlphabet);

// Out of line: only characters beyond the table come here once it is built.
[[gnu::noinline]] std::uint32_t ComputeWeight(char32_t c) {
    char32_t lower = QChar::toLower(static_cast<char32_t>(c));
    if (lower == U'ș') lower = U'ş';  // comma-below and cedilla forms are one letter
    if (lower == U'ț') lower = U'ţ';
    for (std::uint32_t i = 0; i < kLetterCount; ++i) {
        if (kAlphabet[i] == lower) return U'a' + i;
    }
    if (lower < U'a') return lower;
    return lower + kLetterCount;  // after z, in code point order
}

// Latin text is what the dictionary holds; other characters are computed as met.
constexpr char32_t kTableSize = 0x300;

struct LatinTable {
    std::array<std::uint32_t, kTableSize> weights{};
    LatinTable() {
        for (char32_t c = 0; c < kTableSize; ++c) weights[c] = ComputeWeight(c);
    }
};

const LatinTable& Table() {
    static const LatinTable table;
    return table;
}

// Decodes one sequence of two to four bytes; malformed bytes count as one character each.
char32_t NextMultibyteCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return 0xDC00 + b0;  // lone surrogate range: never equal to real text
    }
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xDC00 + b0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Decodes one UTF-8 sequence, ASCII inline.
inline char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) [[likely]] {
        ++i;
        return b0;
    }
    return NextMultibyteCodePoint(s, i);
}

// Weight, kept inline where texts are compared and keyed character by character.
inline std::uint32_t WeightOf(char32_t codePoint) {
    if (codePoint < kTableSize) [[likely]]
        return Table().weights[codePoint];
    return ComputeWeight(codePoint);
}

// Whether the byte at i is a UTF-8 continuation byte.
bool ContinuesCharacter(std::string_view s, std::size_t i) {
    return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
}

}  // namespace

std::uint32_t Weight(char32_t codePoint) { return WeightOf(codePoint); }

int Compare(std::string_view left, std::string_view right) {
    // Equal bytes are equal characters: skip them, back to a point where neither
    // text is inside a character, so the rest decodes as it would from the start.
    std::size_t start = 0;
    const std::size_t shorter = std::min(left.size(), right.size());
    while (start < shorter && left[start] == right[start]) ++start;
    while (start > 0 && (ContinuesCharacter(left, start) || ContinuesCharacter(right, start))) {
        --start;
    }
    // The index builds call this some n log n times: an ASCII byte on both
    // sides (most of the text) is its own character, weighed without decoding.
    const LatinTable& table = Table();
    std::size_t i = start;
    std::size_t j = start;
    while (i < left.size() && j < right.size()) {
        const auto l = static_cast<unsigned char>(left[i]);
        const auto r = static_cast<unsigned char>(right[j]);
        std::uint32_t a;
        std::uint32_t b;
        if ((l | r) < 0x80) {
            a = table.weights[l];
            b = table.weights[r];
            ++i;
            ++j;
        } else {
            a = WeightOf(NextCodePoint(left, i));
            b = WeightOf(NextCodePoint(right, j));
        }
        if (a != b) return a < b ? -1 : 1;
    }
    if (i < left.size()) return 1;
    if (j < right.size()) return -1;
    return 0;
}

std::u32string Key(QStringView text) {
    std::u32string key;
    key.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t c : text.toUcs4()) key.push_back(WeightOf(c));
    return key;
}

int Compare(QStringView left, QStringView right) {
    const std::u32string a = Key(left);
    const std::u32string b = Key(right);
    return a < b ? -1 : (b < a ? 1 : 0);
}

void AssignSortKey(std::string& key, std::string_view text) {
    // Three bytes a character at most: written in place, then cut to size.
    key.resize(text.size() * 3);
    char* out = key.data();
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint32_t w = WeightOf(NextCodePoint(text, i));
        out[0] = static_cast<char>(w >> 16);
        out[1] = static_cast<char>(w >> 8);
        out[2] = static_cast<char>(w);
        out += 3;
    }
    key.resize(static_cast<std::size_t>(out - key.data()));
}

std::string ReversedSortKey(std::string_view text) {
    // Written from the end, three bytes a character at most; what stays unused
    // at the front is cut off.
    std::string key(text.size() * 3, '\0');
    char* out = key.data() + key.size();
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint32_t w = WeightOf(NextCodePoint(text, i));
        out -= 3;
        out[0] = static_cast<char>(w >> 16);
        out[1] = static_cast<char>(w >> 8);
        out[2] = static_cast<char>(w);
    }
    key.erase(0, static_cast<std::size_t>(out - key.data()));
    return key;
}

std::string KeyRangeEnd(std::string key) { return key.append(3, '\xFF'); }

int ComparePrefix(std::string_view text, const std::u32string& key) {
    std::size_t i = 0;
    for (const std::uint32_t k : key) {
        if (i >= text.size()) return -1;
        const std::uint32_t w = WeightOf(NextCodePoint(text, i));
        if (w != k) return w < k ? -1 : 1;
    }
    return 0;
}

}  // namespace Collation
