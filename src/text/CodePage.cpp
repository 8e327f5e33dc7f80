/*
 * Converts between the bytes of 8-bit code pages and UTF-16, and writes text as RTF in code page
 * 1250. CodePage::Get builds a page on first request and keeps it in a shared map behind a mutex;
 * the constructor takes the byte-to-Unicode table from BuildTable and derives the reverse table
 * from it. The RTF writers copy runs of plain ASCII whole and hand the other units to
 * AppendRtfUnit, which asks page 1250 for a byte. UTF-8 input is decoded directly, and goes
 * through QString when the direct decoder declines it.
 */
#include "text/CodePage.h"

#include <iconv.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

// The upper halves of the two code pages every document uses (the RTF
// reader's default and the one the translation is written in), as the
// system's iconv gives them: no iconv module is loaded for them.
constexpr char16_t kCp1250High[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, 0xFFFD, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
constexpr char16_t kCp1252High[128] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

std::array<char16_t, 256> BuildTable(int number) {
    if (number != 1250 && number != 1252) return CodePage::SystemTable(number);
    const char16_t* high = number == 1250 ? kCp1250High : kCp1252High;
    std::array<char16_t, 256> table{};
    // The lower half is ASCII in both pages; the upper half is indexed from byte 128. Byte 0xE3
    // reads high[99], which is U+0103 in 1250 and U+00E3 in 1252.
    for (int b = 0; b < 256; ++b) table[b] = b < 128 ? static_cast<char16_t>(b) : high[b - 128];
    return table;
}

}  // namespace

std::array<char16_t, 256> CodePage::SystemTable(int number) {
    std::array<char16_t, 256> table{};
    // Every entry starts as undefined, so an unknown page or a byte that fails to convert needs no
    // further handling.
    table.fill(u'\uFFFD');
    const QByteArray name = "CP" + QByteArray::number(number);
    // The byte order is named because plain "UTF-16" may put a byte order mark before the output,
    // which would break the two-byte test below.
    iconv_t cd = iconv_open("UTF-16LE", name.constData());
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open reports failure so.
    if (cd == reinterpret_cast<iconv_t>(-1)) return table;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char out[8] = {};
        char* inPtr = &in;
        char* outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // Resets the conversion state, so that a byte which failed or was only the start of a
        // sequence cannot affect the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Only a result of exactly two bytes, one UTF-16 unit, is taken; no output or a surrogate
        // pair leaves the entry at U+FFFD.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
            outLeft == sizeof out - 2) {
            // Low byte first: 0x03 0x01 gives 0x0103. The casts to unsigned char keep bytes from
            // 0x80 up from being sign-extended.
            table[b] = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                             (static_cast<unsigned char>(out[1]) << 8));
        }
    }
    iconv_close(cd);
    return table;
}

CodePage::CodePage(int number) : m_number(number), m_toUnicode(BuildTable(number)) {
    // Zero is a valid byte, so "no such character" has to be -1.
    m_fromUnicode.fill(-1);
    // Runs downwards so that the lowest byte wins if several decode to the same unit. The range
    // check protects the array index and also keeps U+FFFD, the mark of undefined bytes, out of
    // the reverse table.
    for (int b = 255; b >= 0; --b) {
        const char16_t unit = m_toUnicode[b];
        if (unit < kEncodeRange) m_fromUnicode[unit] = static_cast<std::int16_t>(b);
    }
}

// The lock covers the build too, so two threads cannot build the same page at once. Pages are held
// by pointer and never removed, so a returned reference stays valid while the map grows.
const CodePage& CodePage::Get(int number) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePage>> pages;
    std::lock_guard lock(mutex);
    auto& page = pages[number];
    if (!page) {
        page.reset(new CodePage(number));
        // An unknown page decodes everything to U+FFFD and fails this test. The 1252 page is then
        // stored under the requested number, so the failed lookup is not repeated, and its
        // Number() gives 1252.
        if (page->Decode('A') != u'A') page.reset(new CodePage(1252));
    }
    return *page;
}

const CodePage& CodePage::ForRtfCharset(int charset) {
    switch (charset) {
        case 238:
            return Get(1250);
        case 204:
            return Get(1251);
        case 161:
            return Get(1253);
        case 162:
            return Get(1254);
        case 177:
            return Get(1255);
        case 178:
            return Get(1256);
        case 186:
            return Get(1257);
        default:
            return Get(1252);
    }
}

int CodePage::Encode(char16_t unit) const {
    // The range check must come before the array access: the reverse table ends at kEncodeRange.
    if (unit == u'\uFFFD' || unit >= kEncodeRange) return -1;
    return m_fromUnicode[unit];
}

QString CodePage::DecodeAll(const QByteArray& bytes) const {
    QString out;
    out.reserve(bytes.size());
    // One unit per byte, so the length is unchanged. The cast to an unsigned byte matters where
    // char is signed: a negative value must not become the index.
    for (char c : bytes) out.append(QChar(Decode(static_cast<std::uint8_t>(c))));
    return out;
}

namespace {

// One UTF-16 unit of a value: \ { } escaped, control characters as \'hh, other ASCII as itself
// (code page 1250 agrees with it there, so its table is only built once a value needs it), any
// other character in code page 1250 or as \uN? with N the unit as a signed
// 16-bit number.
void AppendRtfUnit(QByteArray& out, char16_t unit) {
    if (unit == u'\\' || unit == u'{' || unit == u'}') {
        out.append('\\').append(static_cast<char>(unit));
        return;
    }
    // A control character stays out of the document's bytes: it would end
    // the one line a document is, or reach a terminal as an escape.
    if (unit < 0x20 || unit == 0x7F) {
        out.append("\\'").append(QByteArray::number(unit, 16).rightJustified(2, '0'));
        return;
    }
    int byte = unit;
    if (unit >= 0x80) {
        // Looked up once and kept, so later units do not take the lock in Get.
        static const CodePage& page = CodePage::Get(1250);
        byte = page.Encode(unit);
    }
    if (byte >= 0) {
        out.append(static_cast<char>(byte));
    } else {
        out.append("\\u").append(QByteArray::number(static_cast<std::int16_t>(unit))).append('?');
    }
}

// Printable ASCII other than \\ { }: what AppendRtfUnit writes unchanged.
bool WrittenAsItself(char32_t c) {
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}';
}

// Decodes well-formed UTF-8 as QString::fromUtf8 does; false, with nothing
// written, for anything it would treat otherwise (a leading byte order mark,
// invalid, overlong or surrogate sequences).
bool AppendRtfUtf8(QByteArray& out, std::string_view utf8) {
    if (utf8.starts_with("\xEF\xBB\xBF")) return false;
    // Remembered so that a failure further on can take back everything this call appended.
    const qsizetype start = out.size();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            // A run of characters written as themselves goes in at once.
            const auto* run = p;
            while (run < end && WrittenAsItself(*run)) ++run;
            if (run > p) {
                const qsizetype at = out.size();
                out.resize(at + (run - p));
                std::memcpy(out.data() + at, p, static_cast<std::size_t>(run - p));
                p = run;
                continue;
            }
            // The run was empty, so this is a control character, DEL, a backslash or a brace.
            AppendRtfUnit(out, lead);
            ++p;
            continue;
        }
        // The length stays 0 for a byte that cannot lead a sequence, such as a stray continuation
        // byte, and the check below then rejects it. The least value is the smallest code point
        // that needs that length.
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        }
        // The remaining length is checked before any continuation byte is read, so a sequence cut
        // off at the end is not read past it.
        bool valid = length > 0 && end - p >= length;
        for (int i = 1; valid && i < length; ++i) {
            valid = (p[i] & 0xC0) == 0x80;
            // Each continuation byte adds six bits: 0xC4 0x83 starts as 4 and becomes (4 << 6) | 3
            // = 0x103.
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (!valid || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            // The caller converts the whole value again after a failure, so a part left here would
            // appear twice.
            out.truncate(start);
            return false;
        }
        if (code >= 0x10000) {
            AppendRtfUnit(out, static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            AppendRtfUnit(out, static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            AppendRtfUnit(out, static_cast<char16_t>(code));
        }
        p += length;
    }
    return true;
}

}  // namespace

void AppendRtfCp1250(QByteArray& out, QStringView text) {
    const qsizetype size = text.size();
    // Each pass consumes either a whole run or one unit, so the loop always advances.
    for (qsizetype i = 0; i < size;) {
        qsizetype run = i;
        while (run < size && WrittenAsItself(text[run].unicode())) ++run;
        if (run == i) {
            AppendRtfUnit(out, text[i++].unicode());
            continue;
        }
        const qsizetype at = out.size();
        out.resize(at + run - i);
        for (char* to = out.data() + at; i < run; ++i) *to++ = static_cast<char>(text[i].unicode());
    }
}

void AppendRtfCp1250(QByteArray& out, std::string_view utf8) {
    if (!AppendRtfUtf8(out, utf8)) {
        AppendRtfCp1250(out, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
}

QByteArray ToRtfCp1250(QStringView text) {
    QByteArray out;
    // A lower bound, as each unit gives at least one byte; escapes make the array grow.
    out.reserve(text.size());
    AppendRtfCp1250(out, text);
    return out;
}
