/*
 * Tests the search for headwords close to a mistyped text against a plain, full-table count of
 * slips. A fixed set of headwords is written to a fixture dictionary and read into a word list, on
 * which the search is built. One test damages every headword at random and requires the found set
 * to equal the one the plain count gives; the other pins the ranking, the limit and the inputs
 * that give nothing.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <random>

#include "FixtureDictionary.h"
#include "dictionary/WordList.h"
#include "lookup/NearestHeadwords.h"
#include "text/PlainSpelling.h"

namespace {

// Letters are one letter with letter case and diacritics set aside.
char32_t Folded(char32_t c) { return PlainLetter(QChar::toLower(c)); }

// The fewest slips from the text to the headword, counted the plain way over every cell.
int Slips(const QString& text, const QString& headword) {
    const QList<uint> a = text.toUcs4();
    const QList<uint> b = headword.toUcs4();
    // d[i][j] is the fewest slips that turn the first i letters of the text into the first j of
    // the headword. Against an empty beginning that is i or j, each letter being removed or added.
    std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
    for (qsizetype i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
    for (qsizetype j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int same = Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + same});
            // Two neighbouring letters swapped count as one slip: zdi is one from zid, where
            // replacing both would cost two. Swapping equal letters changes nothing, so that case
            // is left out.
            if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) &&
                Folded(a[i - 2]) == Folded(b[j - 1]) && Folded(a[i - 1]) != Folded(a[i - 2])) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// Headwords sharing beginnings of every length, some short below long ones, with
// diacritics, capitals and blanks.
const char16_t* const kHeadwords[] = {
    u"a",         u"abac",        u"abajur",  u"abate",     u"abatere",   u"abătut",
    u"Abel",      u"ac",          u"acasă",   u"acel",      u"acela",     u"aceleaşi",
    u"acum",      u"adresa",      u"adresă",  u"casa",      u"Casa Albă", u"casă",
    u"casetofon", u"căsuţă",      u"cămaşă",  u"cămăşuică", u"câine",     u"cîine",
    u"fată",      u"faţă",        u"făta",    u"fatalism",  u"frumos",    u"frumoasă",
    u"înger",     u"neîncredere", u"pădure",  u"pădurar",   u"ştiinţă",   u"stibiu",
    u"ţară",      u"tarabă",      u"Taranto", u"zi",        u"zid",       u"zidar",
    u"zidărie",   u"ziua",        u"zâmbet",  u"mare",      u"maree",     u"marea neagră",
};

class NearestHeadwordsTest : public testing::Test {
  protected:
    void SetUp() override {
        std::int64_t id = 1;
        for (const char16_t* word : kHeadwords) {
            const QString text = QString::fromUtf16(word);
            m_fixture.Writer().AddRomanianWord(id++, text, text, WithoutDiacritics(text));
        }
        m_list.Rebuild(m_fixture.Open(),
                       WordListQuery::Build(Language::Romanian, Spelling::WithI, false,
                                            WordListQuery::Order::Ascending));
    }

    FixtureDictionary m_fixture;
    WordList m_list;
};

// Every headword within two slips and no other, letter case aside, whatever beginnings
// the text shares with the list.
TEST_F(NearestHeadwordsTest, FindsExactlyTheHeadwordsWithinTwoSlips) {
    const NearestHeadwords nearest(m_list);
    // The fixed seed makes each run test the same texts, and taking remainders instead of using a
    // distribution keeps them the same across standard libraries.
    std::mt19937 random(28);
    const QString letters = QStringLiteral("aăâbcdeiîlmnorsştţuz ");
    const auto letter = [&] { return letters[static_cast<qsizetype>(random() % letters.size())]; };
    QStringList texts;
    for (const char16_t* word : kHeadwords) {
        const QString headword = QString::fromUtf16(word);
        for (int variant = 0; variant < 12; ++variant) {
            QString text = headword;
            // One, two or three changes by turns. Three can go past the limit, so some texts must
            // not find the headword they came from.
            for (int slip = 0; slip < 1 + variant % 3; ++slip) {
                // The position may equal the length: an insertion then appends and a removal does
                // nothing, while the other two cases check their bounds.
                const auto at = static_cast<qsizetype>(random() % (text.size() + 1));
                switch (random() % 4) {
                    case 0:
                        text.remove(at, 1);
                        break;
                    case 1:
                        text.insert(at, letter());
                        break;
                    case 2:
                        if (at < text.size()) text[at] = letter();
                        break;
                    default:
                        if (at + 1 < text.size()) std::swap(text[at], text[at + 1]);
                }
            }
            texts << text << WithoutDiacritics(text).toUpper();
        }
    }
    for (const QString& text : texts) {
        // By the plain count, short headwords such as zi lie within two slips of an empty text,
        // but the search gives nothing for one, as the next test checks.
        if (text.isEmpty()) continue;
        QSet<QString> expected;
        for (const char16_t* word : kHeadwords) {
            const QString headword = QString::fromUtf16(word);
            if (Slips(text, headword) <= NearestHeadwords::kMostSlips) {
                expected.insert(headword.toLower());
            }
        }
        QSet<QString> found;
        // 1000 is far above the 48 headwords, so the limit never cuts the result.
        for (const QString& headword : nearest.Of(text, 1000)) found.insert(headword.toLower());
        EXPECT_EQ(found, expected) << text.toStdString();
    }
}

TEST_F(NearestHeadwordsTest, RanksTheNearestFirstAndKeepsToTheLimit) {
    const NearestHeadwords nearest(m_list);
    // zidar needs one r removed; zidărie needs the last r replaced by i and an e added, two slips.
    EXPECT_EQ(nearest.Of(QStringLiteral("zidarr"), 2), (QStringList{u"zidar"_qs, u"zidărie"_qs}));
    EXPECT_EQ(nearest.Of(QStringLiteral("padure"), 1), QStringList{u"pădure"_qs});
    EXPECT_TRUE(nearest.Of(QStringLiteral("qqqqqq"), 5).isEmpty());
    EXPECT_TRUE(nearest.Of(QString(), 5).isEmpty());
    EXPECT_TRUE(nearest.Of(QString(NearestHeadwords::kLongestText + 1, u'a'), 5).isEmpty());
    WordList empty;
    EXPECT_TRUE(NearestHeadwords(empty).Of(QStringLiteral("zid"), 5).isEmpty());
}

}  // namespace
