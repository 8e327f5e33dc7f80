/*
 * Checks the helpers that write Unicode as cp1250 RTF bytes, decode code pages, make control
 * characters visible and clean up blanks and letters. Expected values are mostly spelled out by
 * hand, but the built-in tables are measured against CodePage::SystemTable, and the UTF-8 writer
 * against the QString writer. The RtfValue cases pin down that QString writer, so the UTF-8
 * comparison proves something only while they pass.
 */
#include <gtest/gtest.h>

#include "text/Blanks.h"
#include "text/CodePage.h"
#include "text/VisibleText.h"

namespace {

TEST(CodePage, RomanianLettersHaveTheirCp1250Bytes) {
    EXPECT_EQ(ToRtfCp1250(u"ăâîşţ"), QByteArray("\xE3\xE2\xEE\xBA\xFE"));
    EXPECT_EQ(CodePage::Get(1250).Decode(0xBA), u'ş');
    // This А is the Cyrillic letter: RTF charset 204 is Russian, and cp1251 has it at 0xC0.
    EXPECT_EQ(CodePage::ForRtfCharset(204).Decode(0xC0), u'А');
    EXPECT_EQ(CodePage::Get(1250).Encode(u'€'), 0x80);
}

// The built-in pages must decode every byte as the system's iconv does.
TEST(CodePage, BuiltInPagesAgreeWithIconv) {
    for (const int number : {1250, 1252}) {
        const std::array<char16_t, 256> system = CodePage::SystemTable(number);
        // ASSERT ends the test here if the system table lacks even ASCII, instead of reporting up
        // to 256 mismatches.
        ASSERT_EQ(system['A'], u'A') << number;
        // An int, since a std::uint8_t would wrap from 255 to 0 and the loop would not end.
        for (int b = 0; b < 256; ++b) {
            EXPECT_EQ(CodePage::Get(number).Decode(static_cast<std::uint8_t>(b)), system[b])
                << number << " byte " << b;
        }
    }
}

struct RtfCase {
    const char16_t* text;
    const char* bytes;
};

class RtfValue : public testing::TestWithParam<RtfCase> {};

TEST_P(RtfValue, EscapesSpecialsAndMissingCharacters) {
    EXPECT_EQ(ToRtfCp1250(QString::fromUtf16(GetParam().text)), QByteArray(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfValue,
    testing::Values(RtfCase{u"lup", "lup"}, RtfCase{u"a{b}c\\d", "a\\{b\\}c\\\\d"},
                    RtfCase{u"ș", "\\u537?"},  // comma-below s is not in cp1250
                    RtfCase{u"日", "\\u26085?"}, RtfCase{u"\uFFFD", "\\u-3?"},
                    RtfCase{u"😀", "\\u-10179?\\u-8704?"}, RtfCase{u"", ""},
                    // Control characters never reach the bytes raw.
                    RtfCase{u"a\nb\x1b[2J\a\x7f", "a\\'0ab\\'1b[2J\\'07\\'7f"},
                    RtfCase{u"\t\r", "\\'09\\'0d"}));

TEST(VisibleText, ShowsControlCharactersAsEscapes) {
    EXPECT_EQ(VisibleText(u"a\nb\x1b[2J\a\x7f\u0085ş\\"),
              QStringLiteral("a\\x0ab\\x1b[2J\\x07\\x7f\\x85ş\\"));
    EXPECT_EQ(VisibleText(QString(1, QChar(0))), QStringLiteral("\\x00"));
}

TEST(RtfValue, Utf8IsWrittenAsItsTextWouldBe) {
    // Well-formed text, and the sequences the decoder leaves to QString::fromUtf8:
    // a byte order mark, broken, overlong and surrogate sequences, a code point past U+10FFFF.
    for (const char* utf8 : {"cîine {ş}",
                             "a\xF0\x9F\x98\x80"
                             "b",
                             "\xEF\xBB\xBF"
                             "lup",
                             "a\xC4",
                             "\xC4"
                             "x",
                             "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE2\x82"}) {
        QByteArray written;
        AppendRtfCp1250(written, std::string_view(utf8));
        EXPECT_EQ(written, ToRtfCp1250(QString::fromUtf8(utf8))) << utf8;
    }
}

TEST(Blanks, TrimRemovesSpacesAndControlCharacters) {
    EXPECT_EQ(TrimBlanks(QStringLiteral("\t  casa \r\n\x01")), QStringLiteral("casa"));
    EXPECT_EQ(TrimBlanks(QStringLiteral(" go on ")), QStringLiteral("go on"));
    // QString treats null and empty as equal, so either result passes.
    EXPECT_EQ(TrimBlanks(QStringLiteral(" \n ")), QString());
}

TEST(Blanks, TextEnteringTheBoxUsesCedillaLetters) {
    EXPECT_EQ(MapIntoBox(QStringLiteral("șȘțȚ ş")), QStringLiteral("şŞţŢ ş"));
}

}  // namespace
