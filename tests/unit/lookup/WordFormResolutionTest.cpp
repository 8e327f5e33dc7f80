/*
 * Checks how a typed word, possibly inflected, is led to a row of the list: first as a prefix,
 * then through the suffix rules, then by its longest listed prefix. SetUp writes eight words and
 * six rules and fills m_list. Resolve runs the resolution and records the headword that is current
 * each time the translation callback is called, so the tests see both where the list stopped and
 * how often it was translated.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FixtureDictionary.h"
#include "dictionary/WordList.h"
#include "lookup/WordFormResolution.h"

namespace {

class WordFormResolutionTest : public testing::Test {
  protected:
    void SetUp() override {
        std::int64_t id = 1;
        // "fetă" and "fete" are both listed so that two rules can each reach a real word for
        // "fetele", and the choice between them shows.
        for (const char16_t* word :
             {u"alb", u"casa", u"casă", u"cască", u"fetă", u"fete", u"flori", u"masă"}) {
            const QString text = QString::fromUtf16(word);
            m_fixture.Writer().AddRomanianWord(id++, text, text, text);
        }
        // A rule applies to words ending in term and deriv. It cuts lung characters and appends
        // inf: "caselor" loses the 4 of "elor" and gains "ă", which gives "casă".
        struct Rule {
            const char16_t* term;
            const char16_t* deriv;
            int lung;
            const char16_t* inf;
        };
        for (const Rule& rule : {Rule{u"r", u"elor", 4, u"ă"}, Rule{u"e", u"ele", 3, u"ă"},
                                 Rule{u"e", u"le", 2, u""}, Rule{u"e", u"ile", 3, u"e"},
                                 Rule{u"i", u"uri", 3, u""}, Rule{u"r", u"lor", 4, u"ă"}}) {
            m_fixture.Writer().AddRule(DictionaryWriter::Romanian, QString::fromUtf16(rule.term),
                                       QString::fromUtf16(rule.deriv), rule.lung,
                                       QString::fromUtf16(rule.inf));
        }
        m_db = &m_fixture.Open();
        m_list.Rebuild(*m_db, WordListQuery::Build(Language::Romanian, Spelling::WithI, false,
                                                   WordListQuery::Order::Ascending));
    }

    // Returns the text for the box after the run, trimmed of outer blanks. Clearing m_translated
    // first leaves just this run's headwords in it.
    QString Resolve(const QString& box) {
        SuffixRules statements(*m_db);
        m_translated.clear();
        // The headword is read inside the callback, so it is the row that stood at the moment of
        // translation.
        return ResolveWordForm(statements, m_list, box, Language::Romanian,
                               [this] { m_translated.append(m_list.CurrentHeadword()); });
    }

    FixtureDictionary m_fixture;
    Database* m_db = nullptr;
    WordList m_list;
    QStringList m_translated;
};

TEST_F(WordFormResolutionTest, ResolvesPrefixThenRulesThenLongestPrefix) {
    struct Case {
        const char16_t* box;
        const char16_t* translated;
        const char16_t* boxAfter;
    };
    const Case cases[] = {
        {u"", u"alb", u""},                  // the empty key matches the first entry
        {u"cas", u"casa", u"cas"},           // an entry begins with it: no rule tried
        {u"caselor", u"casă", u"caselor"},   // r/elor/4/ă; r/lor/4 does not fit its length
        {u"fetele", u"fetă", u"fetele"},     // the longer cut wins over e/le/2
        {u"florile", u"flori", u"florile"},  // e/ile/3 gives the unlisted "flore"
        {u"casuri", u"casa", u"casuri"},     // lemma "cas" only begins "casa": fallback
        {u"Caselor", u"casa", u"Caselor"},   // "Casă" is not exactly "casă": fallback
        {u"casxq", u"casa", u"casxq"},       // no rule for q: longest prefix "cas"
        {u"qwerty", u"alb", u"qwerty"},      // nothing begins with q: stays
        {u"  caselor \t", u"casă", u"caselor"},
        {u"  casxq", u"alb", u"casxq"},             // the untrimmed fallback starts with a blank
        {u"m\u0103sele", u"masă", u"m\u0103sele"},  // no rule lemma; prefix "m"
    };
    for (const Case& c : cases) {
        // Each case starts on "alb". Text that matches nothing leaves the row alone, and this is
        // what makes "alb" its expected answer.
        m_list.SetCurrentRow(0);
        const QString box = QString::fromUtf16(c.box);
        EXPECT_EQ(Resolve(box), QString::fromUtf16(c.boxAfter)) << box.toStdString();
        // Comparing with a list of one also proves that the translation ran exactly once.
        EXPECT_EQ(m_translated, QStringList{QString::fromUtf16(c.translated)}) << box.toStdString();
    }
}

TEST_F(WordFormResolutionTest, HostileTextIsMatchedLiterallyAndNeverFails) {
    // The long text has to stay last, because the check after the loop reads the result of the
    // final run. It has 100000 characters, and its longest listed prefix is "casă".
    const QString hostile[] = {QStringLiteral("'; drop table lista1; --"),
                               QStringLiteral("%"),
                               QStringLiteral("_"),
                               QStringLiteral("*"),
                               QStringLiteral("?"),
                               QStringLiteral("ca\\"),
                               QStringLiteral("\"\x01\x7F"),
                               QStringLiteral("casă").repeated(25000)};
    for (const QString& box : hostile) {
        m_list.SetCurrentRow(0);
        EXPECT_EQ(Resolve(box), box.trimmed()) << box.left(20).toStdString();
        ASSERT_EQ(m_translated.size(), 1);
    }
    EXPECT_EQ(m_translated.last(), QStringLiteral("casă"));  // the longest listed prefix
    // The list still holds the eight words from SetUp after all this text has been looked up.
    EXPECT_EQ(m_list.Count(), 8);
}

TEST_F(WordFormResolutionTest, ADatabaseErrorEndsTheRunBeforeTheTranslation) {
    // Rules read from a file without rule tables.
    const QTemporaryDir folder;
    Database empty(folder.filePath(QStringLiteral("empty.bts")), Database::Mode::Create, QString());
    // Made outside EXPECT_THROW, so creating the rules on such a file must succeed and the error
    // has to come from using them.
    SuffixRules rules(empty);
    // "caselor" is chosen because no entry begins with it, so the rules have to be consulted.
    // "cas" would be settled by the prefix search alone.
    EXPECT_THROW(ResolveWordForm(rules, m_list, QStringLiteral("caselor"), Language::Romanian,
                                 [this] { m_translated.append(m_list.CurrentHeadword()); }),
                 DatabaseError);
    EXPECT_TRUE(m_translated.isEmpty());
}

TEST_F(WordFormResolutionTest, AnEmptyListStillTranslates) {
    m_list.Close();
    EXPECT_EQ(Resolve(QStringLiteral(" casa ")), QStringLiteral("casa"));
    // One empty headword is expected, not an empty list: the callback still runs although there is
    // no row.
    EXPECT_EQ(m_translated, QStringList{QString()});
}

}  // namespace
