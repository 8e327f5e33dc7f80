/*
 * Checks which words with diacritics are offered for a text typed without them. SetUp writes
 * kWords into a fixture database, Show fills m_list in one spelling, and Suggested runs the
 * suggestions over that list and joins the headwords with bars. Show therefore has to run before
 * Suggested, and again whenever the spelling changes. One test compares with answers written by
 * hand, the other with an SQL query over the plain spelling, so the rule is checked by two
 * independent routes.
 */
#include <gtest/gtest.h>

#include "FixtureDictionary.h"
#include "dictionary/WordList.h"
#include "lookup/DiacriticSuggestions.h"

namespace {

using WordListQuery::Order;

// One entry in its three spellings, in the order AddRomanianWord takes them. The last has to be
// the exact form without diacritics, because FromPlainColumn takes it as the reference.
struct Word {
    const char16_t* older;   // cuvint
    const char16_t* modern;  // cuvinta
    const char16_t* plain;   // cuvintd
};

// Words alike in all three columns, such as "camarad" or "Pad", are here to be left out of the
// answers. The older and modern columns differ only for cîine/câine, so that entry alone tells the
// two spellings apart.
constexpr Word kWords[] = {
    {u"frumoasă", u"frumoasă", u"frumoasa"},
    {u"Frumoasa adormită", u"Frumoasa adormită", u"Frumoasa adormita"},
    {u"frumos", u"frumos", u"frumos"},
    {u"frumuseţe", u"frumuseţe", u"frumusete"},
    {u"Pad", u"Pad", u"Pad"},
    {u"pădure", u"pădure", u"padure"},
    {u"pădurar", u"pădurar", u"padurar"},
    {u"stibiu", u"stibiu", u"stibiu"},
    {u"ştiinţă", u"ştiinţă", u"stiinta"},
    {u"Taranto", u"Taranto", u"Taranto"},
    {u"tarabă", u"tarabă", u"taraba"},
    {u"ţară", u"ţară", u"tara"},
    {u"camarad", u"camarad", u"camarad"},
    {u"casă", u"casă", u"casa"},
    {u"cămaşă", u"cămaşă", u"camasa"},
    {u"cămaşă de noapte", u"cămaşă de noapte", u"camasa de noapte"},
    {u"cămăşuică", u"cămăşuică", u"camasuica"},
    {u"cărare", u"cărare", u"carare"},
    {u"căsuţă", u"căsuţă", u"casuta"},
    {u"cîine", u"câine", u"caine"},
    {u"înger", u"înger", u"inger"},
    {u"neîncredere", u"neîncredere", u"neincredere"},
};

class DiacriticSuggestionsTest : public testing::Test {
  protected:
    void SetUp() override {
        std::int64_t id = 1;
        for (const Word& w : kWords) {
            m_fixture.Writer().AddRomanianWord(id++, QString::fromUtf16(w.older),
                                               QString::fromUtf16(w.modern),
                                               QString::fromUtf16(w.plain));
        }
        m_db = &m_fixture.Open();
    }

    void Show(Spelling spelling) {
        m_list.Rebuild(*m_db,
                       WordListQuery::Build(Language::Romanian, spelling, true, Order::Ascending));
    }

    // Joins the suggested headwords in the order given, so one string comparison checks both
    // content and order. An empty string means that nothing was suggested.
    QString Suggested(const QString& text) {
        QStringList words;
        DiacriticSuggestions suggestions(*m_db);
        for (const auto& s : suggestions.For(m_list, text)) {
            // A suggestion carries its row as well as its text, and the row has to lead to the
            // same headword in the list.
            EXPECT_EQ(m_list.HeadwordAt(s.row), s.headword);
            words.append(s.headword);
        }
        return words.join(u'|');
    }

    // The same rule read straight from the cuvintd column.
    QString FromPlainColumn(const QString& text, const QString& column) const {
        // The column name is joined into the text because a bound parameter can only stand for a
        // value. The <> test drops words without diacritics. The comparison in "order by" yields 1
        // or 0, so descending order puts whole-word matches first: for "tara", ţară (plain "tara")
        // comes before tarabă.
        Statement statement = m_db->Prepare(
            ("select " + column.toStdString() + " from lista1 where " + column.toStdString() +
             " <> cuvintd and substr(cuvintd, 1, length(?1)) = ?1 collate ro"
             " order by cuvintd = ?1 collate ro desc, " +
             column.toStdString() + " limit 5"));
        statement.Bind(1, text);
        QStringList words;
        while (statement.Step()) words.append(statement.ColumnText(0));
        return words.join(u'|');
    }

    FixtureDictionary m_fixture;
    Database* m_db = nullptr;
    WordList m_list;
};

TEST_F(DiacriticSuggestionsTest, OffersTheWordsWithDiacriticsEqualOnesFirstThenInListOrder) {
    struct Case {
        Spelling spelling;
        const char16_t* text;
        const char16_t* suggested;
    };
    // Seven listed words with diacritics begin with a plain "c", so the limit of five cuts off
    // căsuţă and cîine.
    const Case cases[] = {
        {Spelling::WithI, u"frumoasa", u"frumoasă|Frumoasa adormită"},
        {Spelling::WithI, u"fr", u"Frumoasa adormită|frumoasă|frumuseţe"},
        {Spelling::WithI, u"padure", u"pădure"},
        {Spelling::WithI, u"stiinta", u"ştiinţă"},
        {Spelling::WithI, u"tara", u"ţară|tarabă"},
        {Spelling::WithI, u"TARA", u"ţară|tarabă"},
        {Spelling::WithI, u"camasa", u"cămaşă|cămaşă de noapte"},
        {Spelling::WithI, u"c", u"casă|cămaşă|cămaşă de noapte|cămăşuică|cărare"},  // five at most
        {Spelling::WithI, u"camarad", u""},  // only a word without diacritics
        {Spelling::WithI, u"xyz", u""},      // no such word
        {Spelling::WithI, u"pădure", u""},   // a Romanian letter typed: the list already answers
        {Spelling::WithI, u"ştiinta", u""},
        {Spelling::WithI, u"ș", u""},
        {Spelling::WithI, u"", u""},
        {Spelling::WithI, u"caine", u"cîine"},  // the older spelling's î for â
        {Spelling::WithI, u"ciine", u""},
        {Spelling::WithI, u"i", u"înger"},
        {Spelling::WithI, u"a", u""},  // a word's first î is never an â
        {Spelling::WithI, u"neinc", u"neîncredere"},
        {Spelling::WithI, u"neanc", u""},
        {Spelling::WithA, u"caine", u"câine"},  // in the spelling the list shows
        // A list without diacritics has nothing to offer.
        {Spelling::WithoutDiacritics, u"caine", u""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        Show(c.spelling);
        EXPECT_EQ(Suggested(text), QString::fromUtf16(c.suggested));
    }
}

TEST_F(DiacriticSuggestionsTest, AgreesWithThePlainSpellingColumnForEveryPrefix) {
    for (const auto& [spelling, column] :
         {std::pair{Spelling::WithI, "cuvint"}, std::pair{Spelling::WithA, "cuvinta"}}) {
        Show(spelling);
        for (const Word& w : kWords) {
            const QString plain = QString::fromUtf16(w.plain);
            // Starts at 1 because the empty text has no suggestions, while a zero-length substr is
            // equal to an empty string in any row. "casa" is tried as "c", "ca", "cas" and "casa".
            for (qsizetype length = 1; length <= plain.size(); ++length) {
                const QString text = plain.left(length);
                EXPECT_EQ(Suggested(text), FromPlainColumn(text, QLatin1String(column)))
                    << column << " " << text.toStdString();
            }
        }
    }
}

}  // namespace
