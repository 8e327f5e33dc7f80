#include <gtest/gtest.h>

#include "FixtureDictionary.h"
#include "dictionary/WordCursor.h"
#include "dictionary/WordList.h"

namespace {

using WordListQuery::Order;

TEST(WordListQuery, EachVariantHasItsExactText) {
    struct Case {
        Language source;
        Spelling spelling;
        bool useVariant;
        Order order;
        const char* sql;
    };
    const Case cases[] = {
        {Language::Romanian, Spelling::WithI, true, Order::Ascending,
         "Select Id, cuvint\nfrom lista1\norder by cuvint asc"},
        {Language::Romanian, Spelling::WithoutDiacritics, true, Order::Ascending,
         "Select Id, cuvintd as cuvint\nfrom lista1\norder by cuvint asc"},
        {Language::Romanian, Spelling::WithA, false, Order::Plain,
         "Select Id, cuvint\nfrom lista1\norder by cuvint"},
        {Language::English, Spelling::WithoutDiacritics, false, Order::Ascending,
         "Select Id, cuvint\nfrom lista2\norder by cuvint asc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordListQuery::Build(c.source, c.spelling, c.useVariant, c.order).sql,
                  QLatin1String(c.sql));
    }
    EXPECT_TRUE(WordListQuery::PhraseSearch(Language::English, QStringLiteral("go"))
                    .sql.endsWith(QLatin1String("\n order by cuvint asc")));
}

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
                                               text + QStringLiteral("-d"));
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
    for (const QString& key :
         Headwords() + QStringList{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("C"),
                                   QStringLiteral("q"), QStringLiteral("go o")}) {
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
    m_list.MoveBy(m_list.Count() - 4);
    m_list.MoveBy(15);
    EXPECT_EQ(m_list.CurrentRow(), m_list.Count() - 1);
    EXPECT_TRUE(m_list.Eof());
    m_list.Next();
    EXPECT_EQ(m_list.CurrentRow(), m_list.Count() - 1);
    EXPECT_TRUE(m_list.Eof());
    m_list.MoveBy(-100);
    EXPECT_EQ(m_list.CurrentRow(), 0);
    EXPECT_FALSE(m_list.Eof());
    m_list.Next();
    EXPECT_EQ(m_list.CurrentRow(), 1);
}

TEST_F(WordListTest, RebuildsOnTheFirstEntryAndShowsTheSpellingAsked) {
    m_list.SetCurrentRow(5);
    Rebuild(WordListQuery::Build(Language::Romanian, Spelling::WithA, true, Order::Ascending));
    EXPECT_EQ(m_list.CurrentRow(), 0);
    EXPECT_EQ(m_list.CurrentHeadword(), QStringLiteral("*-a"));
    EXPECT_EQ(m_list.CurrentId(), QStringLiteral("4"));
}

TEST_F(WordListTest, AFailedRebuildLeavesTheListClosed) {
    EXPECT_THROW(Rebuild({QStringLiteral("Select Id, cuvint\nfrom nosuch"), std::nullopt}),
                 DatabaseError);
    EXPECT_TRUE(m_list.IsEmpty());
    EXPECT_TRUE(m_list.Eof());
    EXPECT_EQ(m_list.CurrentId(), QString());
    EXPECT_EQ(m_list.CurrentHeadword(), QString());
    EXPECT_FALSE(m_list.PositionOnPrefix(QString()));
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
    };
    for (const Case& c : cases) {
        Rebuild(WordListQuery::PhraseSearch(Language::Romanian, QString::fromUtf16(c.text)));
        EXPECT_EQ(Headwords().join(u'|'), QLatin1String(c.expected))
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(m_list.Eof(), *c.expected == '\0');
    }
}

}  // namespace
