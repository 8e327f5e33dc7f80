/*
 * Accepts a string as an int only if all of it fits the format; blanks are not skipped.
 * ParseInteger strips a hexadecimal prefix or else a sign, and Magnitude checks and adds up the
 * remaining digits.
 */
#include "settings/IniNumber.h"

#include <climits>

namespace ini {
namespace {

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// Accumulates digits of one base; stops as soon as the magnitude passes `limit` so long inputs
// cannot overflow the accumulator.
std::optional<long long> Magnitude(QStringView digits, int base, long long limit) {
    // Rejects a bare "0x", "-" or empty text.
    if (digits.isEmpty()) return std::nullopt;
    long long value = 0;
    for (const QChar c : digits) {
        const int d = HexDigit(c);
        // HexDigit also serves decimal: 'a' yields 10, which base 10 refuses here.
        if (d < 0 || d >= base) return std::nullopt;
        value = value * base + d;
        if (value > limit) return std::nullopt;
    }
    return value;
}

std::optional<QStringView> HexDigits(QStringView text) {
    if (text.startsWith(u"0x") || text.startsWith(u"0X")) return text.mid(2);
    if (text.startsWith(u'$') || text.startsWith(u'x') || text.startsWith(u'X')) {
        return text.mid(1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> ParseInteger(QStringView text) {
    if (const auto hex = HexDigits(text)) {
        // Hexadecimal is not wrapped into negatives: "0xFFFFFFFF" is rejected.
        const auto value = Magnitude(*hex, 16, INT_MAX);
        if (!value) return std::nullopt;
        return static_cast<int>(*value);
    }
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    // Negated as long long, since 2147483648 does not fit an int. So "-2147483648" parses while
    // "2147483648" does not.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    const auto value = Magnitude(text, 10, limit);
    if (!value) return std::nullopt;
    return static_cast<int>(negative ? -*value : *value);
}

}  // namespace ini
