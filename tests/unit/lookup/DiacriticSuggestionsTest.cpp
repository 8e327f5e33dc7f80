#include <gtest/gtest.h>

#include "FixtureDictionary.h"
#include "dictionary/WordList.h"
#include "lookup/DiacriticSuggestions.h"

namespace {

using WordListQuery::Order;

struct Word {
    const char16_t* older;   // cuvint
    const char16_t* modern;  // cuvinta
    const char16_t* plain;   // cuvintd
};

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

    void Show(const char* dia) {
        m_list.Rebuild(*m_db, WordListQuery::Build(QStringLiteral("1"), QLatin1String(dia), true,
                                                   Order::Ascending));
    }

    QString Suggested(const QString& text) {
        QStringList words;
        DiacriticSuggestions suggestions(*m_db);
        for (const auto& s : suggestions.For(m_list, text)) {
            EXPECT_EQ(m_list.HeadwordAt(s.row), s.headword);
            words.append(s.headword);
        }
        return words.join(u'|');
    }

    // The same rule read straight from the cuvintd column.
    QString FromPlainColumn(const QString& text, const QString& column) const {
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
        const char* dia;
        const char16_t* text;
        const char16_t* suggested;
    };
    const Case cases[] = {
        {"", u"frumoasa", u"frumoasă|Frumoasa adormită"},
        {"", u"fr", u"Frumoasa adormită|frumoasă|frumuseţe"},
        {"", u"padure", u"pădure"},
        {"", u"stiinta", u"ştiinţă"},
        {"", u"tara", u"ţară|tarabă"},
        {"", u"TARA", u"ţară|tarabă"},
        {"", u"camasa", u"cămaşă|cămaşă de noapte"},
        {"", u"c", u"casă|cămaşă|cămaşă de noapte|cămăşuică|cărare"},  // five at most
        {"", u"camarad", u""},  // only a word without diacritics
        {"", u"xyz", u""},      // no such word
        {"", u"pădure", u""},   // a Romanian letter typed: the list already answers
        {"", u"ştiinta", u""},
        {"", u"ș", u""},
        {"", u"", u""},
        {"", u"caine", u"cîine"},  // the older spelling's î for â
        {"", u"ciine", u""},
        {"", u"i", u"înger"},
        {"", u"a", u""},  // a word's first î is never an â
        {"", u"neinc", u"neîncredere"},
        {"", u"neanc", u""},
        {"a", u"caine", u"câine"},  // in the spelling the list shows
        {"d", u"caine", u""},       // a list without diacritics has nothing to offer
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(std::string(c.dia) + " " + text.toStdString());
        Show(c.dia);
        EXPECT_EQ(Suggested(text), QString::fromUtf16(c.suggested));
    }
}

TEST_F(DiacriticSuggestionsTest, AgreesWithThePlainSpellingColumnForEveryPrefix) {
    for (const char* dia : {"", "a"}) {
        Show(dia);
        const QString column = *dia ? QStringLiteral("cuvinta") : QStringLiteral("cuvint");
        for (const Word& w : kWords) {
            const QString plain = QString::fromUtf16(w.plain);
            for (qsizetype length = 1; length <= plain.size(); ++length) {
                const QString text = plain.left(length);
                EXPECT_EQ(Suggested(text), FromPlainColumn(text, column))
                    << dia << " " << text.toStdString();
            }
        }
    }
}

}  // namespace
