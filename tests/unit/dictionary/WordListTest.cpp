#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "FixtureDictionary.h"
#include "dictionary/WordCursor.h"
#include "dictionary/WordList.h"
#include "text/Collation.h"
#include "text/PlainSpelling.h"

namespace {

using WordListQuery::Order;

class WordListTest : public testing::Test {
  protected:
    void SetUp() override {
        const char16_t* words[] = {u"Ab",   u"ab",    u"abac",   u"*",         u"a*b",
                                   u"casă", u"casa",  u"cască",  u"ca'sa",     u"c?sa",
                                   u"go",   u"go on", u"let go", u"let go of", u"go-between",
                                   u"ţară", u"zebră", u"100%",   u"a_b",       u"Şir"};
        std::int64_t id = 1;
        for (const char16_t* word : words) {
            const QString text = QString::fromUtf16(word);
            m_fixture.Writer().AddRomanianWord(id++, text, text + QStringLiteral("-a"),
                                               WithoutDiacritics(text));
        }
        m_db = &m_fixture.Open();
        Rebuild(WordListQuery::Build(Language::Romanian, Spelling::WithI, false, Order::Ascending));
    }

    void Rebuild(const WordListQuery::Text& query) { m_list.Rebuild(*m_db, query); }

    QStringList Headwords() const {
        QStringList all;
        for (qsizetype row = 0; row < m_list.Count(); ++row) all.append(m_list.HeadwordAt(row));
        return all;
    }

    FixtureDictionary m_fixture;
    // Borrowed from m_fixture, which owns the database; null until SetUp has opened it.
    Database* m_db = nullptr;
    WordList m_list;
};

TEST_F(WordListTest, ListsEveryHeadwordInCollationOrder) {
    EXPECT_EQ(Headwords().join(u'|'),
              QStringLiteral("*|100%|a*b|a_b|Ab|ab|abac|c?sa|ca'sa|casa|casă|cască|go|go on|"
                             "go-between|let go|let go of|Şir|ţară|zebră"));
    EXPECT_EQ(m_list.CurrentRow(), 0);
    EXPECT_FALSE(m_list.Eof());
}

TEST_F(WordListTest, PositionsOnTheFirstEntryBeginningWithTheKeyLiterally) {
    struct Case {
        const char16_t* key;
        bool found;
        const char16_t* headword;  // current entry afterwards
    };
    // The cases run in turn on one list, and a miss leaves the current entry where it was, so
    // their order matters: "xyz" is expected on "ţară" because "ŢA" went there just before. Letter
    // case does not count, and ș with a comma finds Ş with a cedilla. The blank in "let go "
    // passes over "let go" and finds "let go of".
    const Case cases[] = {
        {u"cas", true, u"casa"},
        {u"AB", true, u"Ab"},
        {u"*", true, u"*"},
        {u"a*", true, u"a*b"},
        {u"a%", false, u"a*b"},
        {u"ca'", true, u"ca'sa"},
        {u"c?", true, u"c?sa"},
        {u"a_", true, u"a_b"},
        {u"ab_", false, u"a_b"},
        {u"ș", true, u"Şir"},
        {u"ŢA", true, u"ţară"},
        {u"xyz", false, u"ţară"},
        {u"", true, u"*"},
        {u"let go ", true, u"let go of"},
        {u"zebră and more", false, u"let go of"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_list.PositionOnPrefix(QString::fromUtf16(c.key)), c.found)
            << QString::fromUtf16(c.key).toStdString();
        EXPECT_EQ(m_list.CurrentHeadword(), QString::fromUtf16(c.headword))
            << QString::fromUtf16(c.key).toStdString();
    }
}

TEST_F(WordListTest, TheCursorStandsOnTheSameEntriesAsTheList) {
    WordCursor cursor(*m_db, Language::Romanian, Spelling::WithI);
    EXPECT_EQ(cursor.CurrentHeadword(), m_list.CurrentHeadword());
    // The added keys bring in prefixes that are no headwords, and "q", which nothing begins with,
    // so misses are compared too.
    for (const QString& key :
         Headwords() + QStringList{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("C"),
                                   QStringLiteral("q"), QStringLiteral("go o")}) {
        // Length 0 is the empty prefix. As a miss moves neither side, both must agree after each
        // step, not just at the end. Identifiers are compared because "Ab" and "ab" are separate
        // entries.
        for (qsizetype length = 0; length <= key.size(); ++length) {
            const QString prefix = key.left(length);
            EXPECT_EQ(cursor.PositionOnPrefix(prefix), m_list.PositionOnPrefix(prefix));
            EXPECT_EQ(cursor.CurrentId(), m_list.CurrentId()) << prefix.toStdString();
        }
    }
}

TEST_F(WordListTest, SteppingStopsAtBothEnds) {
    m_list.Prior();
    EXPECT_EQ(m_list.CurrentRow(), 0);
    // With 20 entries this goes to row 16; 15 more would be row 31 and is held at row 19, the
    // last. Overrunning sets Eof, though the row stays valid.
    m_list.MoveBy(m_list.Count() - 4);
    m_list.MoveBy(15);
    EXPECT_EQ(m_list.CurrentRow(), m_list.Count() - 1);
    EXPECT_TRUE(m_list.Eof());
    m_list.Next();
    EXPECT_EQ(m_list.CurrentRow(), m_list.Count() - 1);
    EXPECT_TRUE(m_list.Eof());
    // From row 19 this would lead to -81 and is held at 0. Moving back also clears Eof.
    m_list.MoveBy(-100);
    EXPECT_EQ(m_list.CurrentRow(), 0);
    EXPECT_FALSE(m_list.Eof());
    m_list.Next();
    EXPECT_EQ(m_list.CurrentRow(), 1);
}

TEST_F(WordListTest, RebuildsOnTheFirstEntryAndShowsTheSpellingAsked) {
    // Leaves the first row, so that the 0 expected below can only come from the rebuild.
    m_list.SetCurrentRow(5);
    Rebuild(WordListQuery::Build(Language::Romanian, Spelling::WithA, true, Order::Ascending));
    EXPECT_EQ(m_list.CurrentRow(), 0);
    EXPECT_EQ(m_list.CurrentHeadword(), QStringLiteral("*-a"));
    EXPECT_EQ(m_list.CurrentId(), QStringLiteral("4"));
}

TEST_F(WordListTest, AFailedRebuildLeavesTheListClosed) {
    // The table does not exist, so the query fails after a good list was in place. The old entries
    // must go too, or the list would show words that do not belong to the query asked for.
    EXPECT_THROW(Rebuild({QStringLiteral("Select Id, cuvint\nfrom nosuch"), std::nullopt}),
                 DatabaseError);
    EXPECT_TRUE(m_list.IsEmpty());
    EXPECT_TRUE(m_list.Eof());
    EXPECT_EQ(m_list.CurrentId(), QString());
    EXPECT_EQ(m_list.CurrentHeadword(), QString());
    EXPECT_FALSE(m_list.PositionOnPrefix(QString()));
    // Nothing is asserted after these: they pass by returning from an empty list without throwing.
    m_list.Next();
    m_list.MoveBy(-3);
}

TEST_F(WordListTest, PhraseSearchFindsTheWordAloneFirstOrLast) {
    struct Case {
        const char16_t* text;
        const char* expected;
    };
    const Case cases[] = {
        {u"go", "go|go on|let go"},
        {u"GO", "go|go on|let go"},
        {u"go ", ""},
        {u"", ""},
        {u"*", "*"},
        {u"let", "let go|let go of"},
        {u"o", ""},
        {u"%", ""},
        // Romanian is searched with diacritics set aside.
        {u"casa", "casa|casă"},
        {u"tara", "ţară"},
    };
    for (const Case& c : cases) {
        Rebuild(WordListQuery::PhraseSearch(Language::Romanian, QString::fromUtf16(c.text)));
        EXPECT_EQ(Headwords().join(u'|'), QString::fromUtf8(c.expected))
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(m_list.Eof(), *c.expected == '\0');
    }
}

// A list of many blocks of the compact store, read in every order; identifiers that need
// more than 32 bits keep their value.
TEST(WordListBlocksTest, EveryRowReadsBackWithItsIdentifierInAnyOrder) {
    FixtureDictionary fixture;
    QStringList words;
    // Gives w00 to w67. The last three of each ten coincide, as 17, 18 and 19 all give w17, so
    // ties are present throughout the list.
    for (int i = 0; i < 70; ++i) {
        // Neighbours share beginnings of every length, a few share the whole headword.
        words.append(QStringLiteral("w%1%2").arg(i / 10).arg(i % 10 < 7 ? i % 10 : 7));
    }
    words.append(QStringLiteral("w"));
    words.append(QStringLiteral("wăl"));  // shares one byte of its ă with none
    std::vector<std::int64_t> ids;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // A negative identifier, one of 2^33 + 40 = 8589934632, and 4294967295, the largest that
        // fits 32 unsigned bits, stand between small ones, so a store that narrows identifiers
        // would return a wrong value here.
        const std::int64_t id = i == 3    ? -7
                                : i == 40 ? (std::int64_t{1} << 33) + i
                                : i == 41 ? 4294967295
                                          : i + 1;
        fixture.Writer().AddEnglishWord(id, words[i]);
        ids.push_back(id);
    }
    WordList list;
    list.Rebuild(fixture.Open(),
                 WordListQuery::Build(Language::English, Spelling::WithI, false, Order::Ascending));
    ASSERT_EQ(list.Count(), words.size());

    // The expected order: the collation's, ties by identifier.
    std::vector<qsizetype> order(static_cast<std::size_t>(words.size()));
    // Holds positions in words and ids rather than the words themselves, so that one sorted entry
    // leads to both the headword and its identifier.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = Collation::Compare(words[a].toStdString(), words[b].toStdString());
        return c != 0 ? c < 0 : ids[static_cast<std::size_t>(a)] < ids[static_cast<std::size_t>(b)];
    });
    const auto check = [&](qsizetype row) {
        const qsizetype entry = order[static_cast<std::size_t>(row)];
        EXPECT_EQ(list.HeadwordAt(row), words[entry]) << row;
        EXPECT_EQ(list.IdAt(row), ids[static_cast<std::size_t>(entry)]) << row;
    };
    for (qsizetype row = 0; row < list.Count(); ++row) check(row);
    for (qsizetype row = list.Count() - 1; row >= 0; --row) check(row);
    // The list has 72 rows and shares no factor with 37, so the jumps 0, 37, 2, 39 and so on visit
    // each row once, rarely near the one before.
    for (qsizetype row = 0; row < list.Count(); ++row) check((row * 37) % list.Count());

    // Positioning finds the first of equal headwords, across block boundaries too.
    for (qsizetype row = 0; row < list.Count(); ++row) {
        const QString headword = list.HeadwordAt(row);
        ASSERT_TRUE(list.PositionOnPrefix(headword));
        // The row before must hold another headword, which proves that this is the first of the
        // equal ones and not just any of them.
        EXPECT_TRUE(list.CurrentRow() == 0 || list.HeadwordAt(list.CurrentRow() - 1) != headword);
        EXPECT_EQ(list.HeadwordAt(list.CurrentRow()), headword);
    }
    // The tens end at w6, so nothing begins with w8.
    EXPECT_FALSE(list.PositionOnPrefix(QStringLiteral("w8")));

    // The rows of a range that begin with a key, for ranges that cut blocks anywhere.
    const std::u32string key = Collation::Key(QStringLiteral("w3"));
    // The steps of 5 and 7 shift both ends against each other, and to starts at from, so empty
    // ranges are tried as well.
    for (qsizetype from = 0; from < list.Count(); from += 5) {
        for (qsizetype to = from; to <= list.Count(); to += 7) {
            // The expected rows are found by scanning one at a time, kept within from and to. The
            // w3 words fill rows 31 to 40, so the range from 35 to 42 gives 35 and 41, the end
            // being one past the last match. Without a match both values are the same row.
            qsizetype first = from;
            while (first < to && Collation::ComparePrefix(list.Utf8At(first), key) < 0) ++first;
            qsizetype end = first;
            while (end < to && Collation::ComparePrefix(list.Utf8At(end), key) == 0) ++end;
            EXPECT_EQ(list.RowsBeginningWith(key, from, to), std::make_pair(first, end))
                << from << ' ' << to;
        }
    }
}

}  // namespace
