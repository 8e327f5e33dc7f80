#include "text/JsonString.h"

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendEscapedUnit(QByteArray& out, char16_t unit) {
    const char escaped[] = {'\\',
                            'u',
                            kHex[(unit >> 12) & 0xF],
                            kHex[(unit >> 8) & 0xF],
                            kHex[(unit >> 4) & 0xF],
                            kHex[unit & 0xF]};
    out.append(escaped, sizeof escaped);
}

// Two bytes and more only: ASCII never comes here. The last byte is the same for all.
void AppendUtf8(QByteArray& out, char32_t c) {
    // The branches write the lead byte and any middle bytes: U+0103 gives 0xC4 here and 0x83 from
    // the last line.
    if (c < 0x800) {
        out.append(static_cast<char>(0xC0 | (c >> 6)));
    } else if (c < 0x10000) {
        out.append(static_cast<char>(0xE0 | (c >> 12)));
        out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (c >> 18)));
        out.append(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    out.append(static_cast<char>(0x80 | (c & 0x3F)));
}

}  // namespace

void AppendJsonString(QByteArray& out, QStringView text) {
    out.append('"');
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        // A run that needs no escape goes in at once.
        qsizetype run = i;
        while (run < size) {
            const char16_t u = text[run].unicode();
            if (u < 0x20 || u >= 0x80 || u == '"' || u == '\\') break;
            ++run;
        }
        if (run > i) {
            const qsizetype at = out.size();
            out.resize(at + run - i);
            char* to = out.data() + at;
            for (; i < run; ++i) *to++ = static_cast<char>(text[i].unicode());
            continue;
        }
        // The index moves on here, so text[i] below is already the following unit.
        const char16_t unit = text[i++].unicode();
        if (unit == '"' || unit == '\\') {
            out.append('\\').append(static_cast<char>(unit));
        } else if (unit < 0x20) {
            const char* shortForm = unit == '\b'   ? "\\b"
                                    : unit == '\f' ? "\\f"
                                    : unit == '\n' ? "\\n"
                                    : unit == '\r' ? "\\r"
                                    : unit == '\t' ? "\\t"
                                                   : nullptr;
            if (shortForm) {
                out.append(shortForm);
            } else {
                AppendEscapedUnit(out, unit);
            }
        } else if (QChar::isHighSurrogate(unit) && i < size &&
                   QChar::isLowSurrogate(text[i].unicode())) {
            // Both halves are consumed and written as one four-byte sequence.
            AppendUtf8(out, QChar::surrogateToUcs4(unit, text[i++].unicode()));
        } else if (QChar::isSurrogate(unit)) {
            // A surrogate without its partner has no valid UTF-8 form, so it is escaped instead.
            AppendEscapedUnit(out, unit);
        } else {
            AppendUtf8(out, unit);
        }
    }
    out.append('"');
}
