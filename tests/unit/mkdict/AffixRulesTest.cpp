/*
 * Checks that suffix lines of a Hunspell affix file are turned round into rules that lead from an
 * inflected ending back to the base form. The tests cover the parsing, the conversion of the
 * file's character set, and the messages left in the BuildLog.
 */
#include <gtest/gtest.h>

#include "AffixRules.h"
#include "MkdictFixtures.h"

namespace {

// Takes the ending of the inflected form and then what replaces it. A line that strips "ă" and
// adds "eş" becomes Rule(u"eş", u"ă").
SuffixRule Rule(const char16_t* deriv, const char16_t* inf) {
    return {QString::fromUtf16(deriv), QString::fromUtf16(inf)};
}

TEST(AffixRulesTest, InvertsTheSuffixLinesOfAUtf8File) {
    BuildLog log;
    const auto rules = ReadSuffixRules(QStringLiteral("s.aff"), FixtureBytes("suffixes.aff"), log);
    ASSERT_TRUE(rules);
    // Headers, prefixes and the rule adding nothing are left out; flags after '/' dropped.
    const std::vector<SuffixRule> expected = {Rule(u"elor", u"ă"), Rule(u"e", u"ă"),
                                              Rule(u"elor", u"ă"), Rule(u"ți", u""),
                                              Rule(u"ii", u"ie")};
    // Rules are compared in file order with repeats kept, hence "elor" twice.
    EXPECT_EQ(*rules, expected);
    EXPECT_EQ(log.Messages(),
              QStringList{QStringLiteral("s.aff:17: expected 'SFX FLAG STRIP ADD CONDITION'")});
}

TEST(AffixRulesTest, ConvertsAnIsoCharacterSet) {
    BuildLog log;
    // ISO8859-2: 0xE3 is ă, 0xBA is ş.
    const auto rules = ReadSuffixRules(
        QStringLiteral("l2.aff"), QByteArrayLiteral("SET ISO8859-2\nSFX A \xE3 e\xBA \xE3\n"), log);
    ASSERT_TRUE(rules);
    EXPECT_EQ(*rules, std::vector<SuffixRule>{Rule(u"eş", u"ă")});
    EXPECT_TRUE(log.Messages().isEmpty());
}

TEST(AffixRulesTest, RefusesOtherCharacterSets) {
    BuildLog log;
    // The suffix line itself is well formed, so the refusal comes from the character set.
    EXPECT_FALSE(ReadSuffixRules(QStringLiteral("k.aff"),
                                 QByteArrayLiteral("SET KOI8-R\nSFX A 0 s .\n"), log));
    EXPECT_EQ(
        log.Messages(),
        QStringList{QStringLiteral(
            "velta-mkdict: k.aff: character set KOI8-R is not supported (UTF-8 or ISO8859-n)")});
}

}  // namespace
