/*
 * Checks the names by which tables and columns are reached: the scrambling of text, the names
 * built from a language or spelling, and the short codes that are turned back into these values.
 * The codes take part in naming tables and columns, so conversion must accept exact matches only.
 */
#include <gtest/gtest.h>

#include <set>

#include "dictionary/DatabaseError.h"
#include "dictionary/IdentifierScrambling.h"
#include "dictionary/SchemaNames.h"
#include "text/Collation.h"

namespace {

TEST(IdentifierScrambling, ScramblingIsItsOwnInverseAndKeepsTheLength) {
    EXPECT_EQ(EncodeText(QByteArray()), QByteArray());
    EXPECT_EQ(EncodeText("12345").size(), 5);
    EXPECT_NE(EncodeText("12345"), QByteArray("12345"));
    EXPECT_EQ(DecodeText(EncodeText("12345")), QByteArray("12345"));
}

TEST(IdentifierScrambling, ScrambledIdentifiersArePlainAsciiAndStayDistinctUnderTheCollation) {
    std::set<std::uint32_t> digitWeights;
    // Each digit is scrambled alone, in first position. The result must be printable ASCII, 0x20
    // to 0x7E.
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QByteArray scrambled = EncodeText(QByteArray(1, digit));
        const auto byte = static_cast<unsigned char>(scrambled[0]);
        EXPECT_GE(byte, 0x20);
        EXPECT_LT(byte, 0x7F);
        digitWeights.insert(Collation::Weight(byte));
    }
    // Ten different weights: if two scrambled digits weighed the same, names differing only in
    // that digit would compare as equal.
    EXPECT_EQ(digitWeights.size(), 10u);
}

TEST(SchemaNames, LanguagesAndSpellingsNameTheirTablesAndColumns) {
    EXPECT_EQ(SchemaNames::Name("lista", Language::Romanian), "lista1");
    EXPECT_EQ(SchemaNames::Name("sufix", Language::English), "sufix2");
    EXPECT_EQ(SchemaNames::HeadwordColumn(Spelling::WithI), "cuvint");
    EXPECT_EQ(SchemaNames::HeadwordColumn(Spelling::WithA), "cuvinta");
    EXPECT_EQ(SchemaNames::HeadwordColumn(Spelling::WithoutDiacritics), "cuvintd");
}

TEST(Languages, OnlyTheSettingsFilesCodesConvert) {
    for (const Language language : {Language::Romanian, Language::English}) {
        EXPECT_EQ(LanguageFromCode(LanguageCode(language)), language);
    }
    for (const Spelling spelling :
         {Spelling::WithI, Spelling::WithA, Spelling::WithoutDiacritics}) {
        EXPECT_EQ(SpellingFromSuffix(SpellingSuffix(spelling)), spelling);
    }
    // The whole string must match, so "1 " and "12" are refused instead of being read up to the
    // first odd character.
    for (const char* bad : {"3", "", "1 ", "1; drop table lista1", "12"}) {
        EXPECT_FALSE(LanguageFromCode(QString::fromLatin1(bad))) << bad;
    }
    // Letter case and leading blanks count as well.
    for (const char* bad : {"x", "A", " a", "ad"}) {
        EXPECT_FALSE(SpellingFromSuffix(QString::fromLatin1(bad))) << bad;
    }
}

}  // namespace
