/*
 * Pins down how Collation orders Romanian text, given as UTF-8 bytes or as QString. A table of
 * pairs is run in both directions and through both overloads, then a cross product of words checks
 * that the overloads agree. The prefix test builds on that order, since a binary search needs the
 * matches to lie together. Broken UTF-8 and the reversed sort key are checked on their own.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "text/Collation.h"

namespace {

// Tests rely on the sign of a comparison, not its size: 5 becomes 1, -5 becomes -1 and 0 stays 0.
int Sign(int value) { return (value > 0) - (value < 0); }

int CompareUtf8(const QString& a, const QString& b) {
    // Both arrays need names, because the views below only point into them and must not outlive
    // them.
    const QByteArray left = a.toUtf8();
    const QByteArray right = b.toUtf8();
    return Sign(Collation::Compare(std::string_view(left.constData(), left.size()),
                                   std::string_view(right.constData(), right.size())));
}

struct Case {
    const char16_t* left;
    const char16_t* right;
    int expected;
};

class CollationOrder : public testing::TestWithParam<Case> {};

TEST_P(CollationOrder, ComparesAsTheRomanianAlphabetIgnoringCase) {
    const Case c = GetParam();
    const QString left = QString::fromUtf16(c.left);
    const QString right = QString::fromUtf16(c.right);
    EXPECT_EQ(CompareUtf8(left, right), c.expected)
        << left.toStdString() << " vs " << right.toStdString();
    // Swapping the sides must flip the sign, or std::sort could not use the comparison.
    EXPECT_EQ(CompareUtf8(right, left), -c.expected);
    EXPECT_EQ(Sign(Collation::Compare(left, right)), c.expected);
}

// Case is ignored, and the comma and cedilla forms of ş and ţ are equal. Each Romanian letter
// follows its base letter: ă and â come after a and before b. Space sorts before the hyphen,
// digits before letters, and é and { after z. The first difference decides: "aâb" comes after
// "aăc" because â follows ă, although b precedes c.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollationOrder,
    testing::Values(Case{u"casa", u"CASA", 0}, Case{u"Ab", u"ab", 0}, Case{u"a", u"ă", -1},
                    Case{u"ă", u"â", -1}, Case{u"â", u"b", -1}, Case{u"i", u"î", -1},
                    Case{u"î", u"j", -1}, Case{u"s", u"ş", -1}, Case{u"ş", u"t", -1},
                    Case{u"ș", u"ş", 0}, Case{u"Ș", u"ş", 0}, Case{u"ț", u"ţ", 0},
                    Case{u"ţ", u"u", -1}, Case{u"t", u"ţ", -1}, Case{u"cas", u"casa", -1},
                    Case{u"", u"a", -1}, Case{u"go on", u"go-between", -1}, Case{u"9", u"a", -1},
                    Case{u" a", u"a", -1}, Case{u"z", u"é", -1}, Case{u"z", u"{", -1},
                    Case{u"zz", u"ab", 1}, Case{u"Ă", u"ă", 0}, Case{u"caș", u"caț", -1},
                    Case{u"aă", u"aą", -1}, Case{u"aâb", u"aăc", 1}));

TEST(Collation, BytesSharedUpToTheMiddleOfACharacterCompareAsWholeCharacters) {
    const auto compare = [](std::string_view left, std::string_view right) {
        return Sign(Collation::Compare(left, right));
    };
    // The two letters share the byte C4 and differ only in the next one, so the difference has to
    // be weighed from C4 on, not from the byte where it shows.
    EXPECT_EQ(compare("ca\xC4\x83", "ca\xC4\x85"), -1);  // ă before ą
    EXPECT_EQ(compare("\xC4", "\xC4\x83"), 1);           // a broken byte sorts after the letters
    EXPECT_EQ(compare("\xC4\x83", "\xC4"), -1);
    EXPECT_EQ(compare("x\xE2\x82", "x\xE2\x82\xAC"), 1);  // broken, against the euro sign
    EXPECT_EQ(compare("\xC4\x83x", "\xC4\x83x"), 0);
}

// The UTF-8 comparison weighs ASCII without decoding; the text one decodes
// everything. Both orders must agree wherever ASCII meets a letter beyond it.
TEST(Collation, Utf8OrderAgreesWithTextOrder) {
    QStringList words;
    for (const char16_t* word :
         {u"a",    u"A",    u"ă",     u"Ă",    u"â",    u"b",    u"Z",    u"z",    u"{",    u"é",
          u"ş",    u"ș",    u"Ș",     u"t",    u"ţara", u"Tara", u"taRa", u"casă", u"Casa", u"cas",
          u"caşa", u"caSA", u"ca să", u"ca-s", u"9a",   u"",     u"€",    u"Ωmega"}) {
        words.append(QString::fromUtf16(word));
    }
    // All 28 × 28 ordered pairs are run, so each word also meets itself and both directions are
    // covered.
    for (const QString& left : words) {
        for (const QString& right : words) {
            EXPECT_EQ(CompareUtf8(left, right), Sign(Collation::Compare(left, right)))
                << left.toStdString() << " vs " << right.toStdString();
        }
    }
}

TEST(Collation, PrefixTestAgreesWithOrder) {
    // Everything that begins with a key sorts contiguously, so a binary search works.
    QStringList words = {QStringLiteral("casă"),   QStringLiteral("Casa"),
                         QStringLiteral("cas"),    QStringLiteral("caş"),
                         QStringLiteral("cască"),  QStringLiteral("castel"),
                         QStringLiteral("cartof"), QStringLiteral("cat")};
    std::sort(words.begin(), words.end(),
              [](const QString& a, const QString& b) { return CompareUtf8(a, b) < 0; });
    // The capitals show that the key folds case just as the comparison does.
    const std::u32string key = Collation::Key(QStringLiteral("CAS"));
    std::vector<int> signs;
    for (const QString& word : words) {
        const QByteArray utf8 = word.toUtf8();
        signs.push_back(
            Sign(Collation::ComparePrefix(std::string_view(utf8.constData(), utf8.size()), key)));
    }
    // The sorted words are cartof, the five matches, caş and cat, which give -1, five zeros, 1 and
    // 1. The word caş is no match, since ş is a letter of its own after s.
    EXPECT_TRUE(std::is_sorted(signs.begin(), signs.end()));
    EXPECT_EQ(std::count(signs.begin(), signs.end(), 0), 5);  // cas, Casa, casă, cască, castel
}

TEST(Collation, MalformedUtf8NeitherCrashesNorEqualsText) {
    EXPECT_NE(Collation::Compare(std::string_view("\xC3", 1), std::string_view("a", 1)), 0);
    // If undecodable bytes were dropped, this would compare empty with empty and give 0.
    EXPECT_NE(Collation::Compare(std::string_view("\xFF\xFE", 2), std::string_view()), 0);
    EXPECT_EQ(Collation::Compare(std::string_view("\xE2\x82", 2), std::string_view("\xE2\x82", 2)),
              0);
}

// Three bytes of weight a character, last character first: "ends with" becomes a
// prefix of the key.
TEST(Collation, ReversedSortKeyIsTheWeightsLastCharacterFirst) {
    // The key of "ca" is itself reversed, so the sum runs ă, s, a, c. The two bytes of ă move as
    // one character.
    EXPECT_EQ(Collation::ReversedSortKey("casă"), Collation::ReversedSortKey("ă") +
                                                      Collation::ReversedSortKey("s") +
                                                      Collation::ReversedSortKey("ca"));
    EXPECT_EQ(Collation::ReversedSortKey("ab").size(), 6u);
    EXPECT_EQ(Collation::ReversedSortKey("Ş"), Collation::ReversedSortKey("ș"));
    const std::string megabyte(1000000, 'a');
    EXPECT_EQ(Collation::ReversedSortKey(megabyte).size(), 3000000u);
}

}  // namespace
