/*
 * Checks the three spellings that RomanianSpellings derives from one written word. The modern and
 * older ones store comma-below letters with cedilla, the older one also turns â into î, and the
 * plain one has no marks at all.
 */
#include <gtest/gtest.h>

#include "Spellings.h"

namespace {

TEST(SpellingsTest, DerivesTheOlderAndThePlainSpellingFromTheModernOne) {
    struct Case {
        const char16_t* written;
        const char16_t* older;
        const char16_t* modern;
        const char16_t* plain;
    };
    // The older spelling keeps â where the word contains "român", in capitals or after a prefix
    // too: "aromâncă" stays, while "câine" becomes "cîine". Text already written with cedilla
    // comes out the same.
    const Case cases[] = {
        {u"câine", u"cîine", u"câine", u"caine"},
        {u"Câmpina", u"Cîmpina", u"Câmpina", u"Campina"},
        {u"român", u"român", u"român", u"roman"},
        {u"România", u"România", u"România", u"Romania"},
        {u"ROMÂNEȘTE", u"ROMÂNEŞTE", u"ROMÂNEŞTE", u"ROMANESTE"},
        {u"aromâncă", u"aromâncă", u"aromâncă", u"aromanca"},
        {u"țară", u"ţară", u"ţară", u"tara"},
        {u"ţară", u"ţară", u"ţară", u"tara"},
        {u"Școală", u"Şcoală", u"Şcoală", u"Scoala"},
        {u"înșela", u"înşela", u"înşela", u"insela"},
        {u"dog", u"dog", u"dog", u"dog"},
    };
    for (const Case& c : cases) {
        const Spellings s = RomanianSpellings(QString::fromUtf16(c.written));
        const QString written = QString::fromUtf16(c.written);
        EXPECT_EQ(s.older, QString::fromUtf16(c.older)) << written.toStdString();
        EXPECT_EQ(s.modern, QString::fromUtf16(c.modern)) << written.toStdString();
        EXPECT_EQ(s.plain, QString::fromUtf16(c.plain)) << written.toStdString();
    }
}

}  // namespace
