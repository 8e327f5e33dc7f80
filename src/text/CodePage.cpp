#include "text/CodePage.h"

#include <iconv.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

std::array<char16_t, 256> BuildTable(int number) {
    std::array<char16_t, 256> table{};
    table.fill(u'\uFFFD');
    const QByteArray name = "CP" + QByteArray::number(number);
    iconv_t cd = iconv_open("UTF-16LE", name.constData());
    if (cd == reinterpret_cast<iconv_t>(-1)) return table;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char out[8] = {};
        char* inPtr = &in;
        char* outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
            outLeft == sizeof out - 2) {
            table[b] = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                             (static_cast<unsigned char>(out[1]) << 8));
        }
    }
    iconv_close(cd);
    return table;
}

}  // namespace

CodePage::CodePage(int number) : m_number(number), m_toUnicode(BuildTable(number)) {
    m_fromUnicode.fill(-1);
    for (int b = 255; b >= 0; --b) {
        const char16_t unit = m_toUnicode[b];
        if (unit < kEncodeRange) m_fromUnicode[unit] = static_cast<std::int16_t>(b);
    }
}

const CodePage& CodePage::Get(int number) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePage>> pages;
    std::lock_guard lock(mutex);
    auto& page = pages[number];
    if (!page) {
        page.reset(new CodePage(number));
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
    if (unit == u'\uFFFD' || unit >= kEncodeRange) return -1;
    return m_fromUnicode[unit];
}

QString CodePage::DecodeAll(const QByteArray& bytes) const {
    QString out;
    out.reserve(bytes.size());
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
        static const CodePage& page = CodePage::Get(1250);
        byte = page.Encode(unit);
    }
    if (byte >= 0) {
        out.append(static_cast<char>(byte));
    } else {
        out.append("\\u").append(QByteArray::number(static_cast<std::int16_t>(unit))).append('?');
    }
}

// Decodes well-formed UTF-8 as QString::fromUtf8 does; false, with nothing
// written, for anything it would treat otherwise (a leading byte order mark,
// invalid, overlong or surrogate sequences).
bool AppendRtfUtf8(QByteArray& out, std::string_view utf8) {
    if (utf8.starts_with("\xEF\xBB\xBF")) return false;
    const qsizetype start = out.size();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            AppendRtfUnit(out, lead);
            ++p;
            continue;
        }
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
        bool valid = length > 0 && end - p >= length;
        for (int i = 1; valid && i < length; ++i) {
            valid = (p[i] & 0xC0) == 0x80;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (!valid || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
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
    for (QChar ch : text) AppendRtfUnit(out, ch.unicode());
}

void AppendRtfCp1250(QByteArray& out, std::string_view utf8) {
    if (!AppendRtfUtf8(out, utf8)) {
        AppendRtfCp1250(out, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
}

QByteArray ToRtfCp1250(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    AppendRtfCp1250(out, text);
    return out;
}
