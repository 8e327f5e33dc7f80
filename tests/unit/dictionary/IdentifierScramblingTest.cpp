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
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QByteArray scrambled = EncodeText(QByteArray(1, digit));
        const auto byte = static_cast<unsigned char>(scrambled[0]);
        EXPECT_GE(byte, 0x20);
        EXPECT_LT(byte, 0x7F);
        digitWeights.insert(Collation::Weight(byte));
    }
    EXPECT_EQ(digitWeights.size(), 10u);
}

TEST(SchemaNames, OnlyCheckedCodesBecomeNames) {
    EXPECT_EQ(SchemaNames::Name("lista", QStringLiteral("1")), QStringLiteral("lista1"));
    EXPECT_EQ(SchemaNames::HeadwordColumn(QStringLiteral("d")), QStringLiteral("cuvintd"));
    for (const char* bad : {"3", "", "1 ", "1; drop table lista1", "12"}) {
        EXPECT_THROW(SchemaNames::Name("lista", QString::fromLatin1(bad)), DatabaseError) << bad;
    }
    EXPECT_THROW(SchemaNames::HeadwordColumn(QStringLiteral("x")), DatabaseError);
    try {
        SchemaNames::Name("sufix", QStringLiteral("3"));
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "no such table: sufix3");
    }
}

}  // namespace
