/*
 * Checks how a lookup session turns typed text into entries, a line saying what was understood,
 * and suggestions, against a small dictionary built in code. The parameterised tests run with a
 * held word list and with lookups on demand, and expect the same answers from both. They go
 * through Understand, which opens the session anew, rebuilds the list when it is held, and only
 * then asks. Two further tests use the held list alone and check where it stands after a lookup
 * and that suggestions follow it when it is rebuilt.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "FixtureDictionary.h"
#include "lookup/LookupSession.h"
#include "text/PlainSpelling.h"

namespace {

using Match = UnderstoodEntry::Match;

// A small dictionary with each kind of match: headwords that differ only in their
// diacritics, suffix rules, irregular forms and spelling pairs.
class LookupSessionFixture {
  public:
    // Romanian words take the ids 1 to 16 and English ones 101 to 113, in the order written, and
    // the senses refer to them by number. A word inserted into the middle of a list shifts the ids
    // after it.
    LookupSessionFixture() {
        DictionaryWriter& w = m_fixture.Writer();
        AddStandardNames(w);
        std::int64_t id = 1;
        for (const char16_t* word : {u"adresa", u"adresă", u"Casa Albă", u"casă", u"casetofon",
                                     u"fată", u"faţă", u"făta", u"fatalism", u"pădure", u"cămaşă",
                                     u"fi", u"mare", u"frumos", u"ştiinţă", u"stibiu"}) {
            const QString text = QString::fromUtf16(word);
            w.AddRomanianWord(id, text, text, WithoutDiacritics(text));
            // Every Romanian word leads to English id 101, go, and every English word below to
            // Romanian id 4, casă. The meanings do not matter: they give each entry a document,
            // which Check requires to be non-empty.
            w.AddSense({id, 101, 1, 1, 1, 0, 0});
            ++id;
        }
        id = 101;
        for (const char* word : {"go", "mouse", "good", "color", "center", "wash", "Washington",
                                 "apple", "saw", "see", "gray", "come", "camel"}) {
            w.AddEnglishWord(id, QString::fromLatin1(word));
            w.AddSense({4, id, 1, 1, 1, 0, 0});
            ++id;
        }
        // A rule names the ending, the number of letters to cut and what to add: caselor less 4
        // letters is cas, and with ă it is casă. The next rule adds nothing and gives cas, which
        // is no headword, so the right base has to be picked out.
        w.AddRule(DictionaryWriter::Romanian, QStringLiteral("r"), QStringLiteral("elor"), 4,
                  QStringLiteral("ă"));
        w.AddRule(DictionaryWriter::Romanian, QStringLiteral("r"), QStringLiteral("elor"), 4,
                  QString());
        w.AddRule(DictionaryWriter::Romanian, QStringLiteral("i"), QStringLiteral("ii"), 2,
                  QStringLiteral("e"));
        // cămăşii less 4 letters is căm, and with aşă it is cămaşă. The test types camasii, so the
        // ending must be recognised without its diacritics.
        w.AddRule(DictionaryWriter::Romanian, QStringLiteral("i"), QStringLiteral("ăşii"), 4,
                  QStringLiteral("aşă"));
        w.AddRule(DictionaryWriter::English, QStringLiteral("d"), QStringLiteral("ed"), 2,
                  QString());
        w.AddForm(DictionaryWriter::Romanian, QStringLiteral("sunt"), QStringLiteral("fi"));
        // saw is also a headword of its own, and came is also the beginning of the headword camel,
        // so that different kinds of match compete for one text.
        for (const auto& [form, base] :
             {std::pair{"went", "go"}, std::pair{"mice", "mouse"}, std::pair{"better", "good"},
              std::pair{"saw", "see"}, std::pair{"came", "come"}}) {
            w.AddForm(DictionaryWriter::English, QString::fromLatin1(form),
                      QString::fromLatin1(base));
        }
        // Entered in both directions, though only gray is a headword. colour and centre, which the
        // English test also types, are not entered here.
        w.AddSpelling(QStringLiteral("grey"), QStringLiteral("gray"));
        w.AddSpelling(QStringLiteral("gray"), QStringLiteral("grey"));
        m_db = &m_fixture.Open();
    }

    Database& Db() { return *m_db; }

  private:
    FixtureDictionary m_fixture;
    Database* m_db = nullptr;
};

Languages FromRomanian() { return {Language::Romanian, Language::English, Spelling::WithI}; }
Languages FromEnglish() { return {Language::English, Language::Romanian, Spelling::WithI}; }

// When no entries are expected, as for xyzzy, match is not compared and its value has no effect.
struct Case {
    const char16_t* text;
    const char16_t* headwords;  // the entries' headwords, joined by "|"
    Match match;                // of the first entry
    const char16_t* understood;
};

class LookupSessionTest : public testing::TestWithParam<LookupSession::ListKind> {
  protected:
    // Opening comes first because the list that is rebuilt belongs to the session. For an
    // on-demand session no list is filled here.
    LookupAnswer Understand(const Languages& languages, const QString& text) {
        session.Open(fixture.Db(), GetParam(), languages);
        if (GetParam() == LookupSession::ListKind::Held) {
            session.List().Rebuild(fixture.Db(),
                                   WordListQuery::Build(languages.source, languages.spelling, false,
                                                        WordListQuery::Order::Ascending));
        }
        return session.Understand(text);
    }

    // Compares the headwords of all entries in order, but the match and document of the first
    // only. Matches are compared by name so that a failure prints words, not numbers.
    void Check(const Languages& languages, const Case& c) {
        const QString text = QString::fromUtf16(c.text);
        const LookupAnswer answer = Understand(languages, text);
        QStringList headwords;
        for (const UnderstoodEntry& entry : answer.entries) headwords.append(entry.headword);
        EXPECT_EQ(headwords.join(u'|'), QString::fromUtf16(c.headwords)) << text.toStdString();
        if (!answer.entries.empty()) {
            EXPECT_STREQ(MatchName(answer.entries.front().match), MatchName(c.match))
                << text.toStdString();
            EXPECT_FALSE(answer.entries.front().document.isEmpty()) << text.toStdString();
        }
        EXPECT_EQ(answer.understood, QString::fromUtf16(c.understood)) << text.toStdString();
    }

    // Declared before the session, and so destroyed after it, because the session is opened on
    // this fixture's database.
    LookupSessionFixture fixture;
    LookupSession session;
};

TEST_P(LookupSessionTest, UnderstandsRomanianInTheOrderOfItsSteps) {
    // The understood line is empty when the text equals the only headword found, as for casă, but
    // a difference in letter case alone fills it, as for CASĂ. The two spellings of faţa write ţ
    // with a cedilla and with a comma below: both must put faţă first, and the line repeats the
    // character that was typed.
    const Case cases[] = {
        // The headword as typed, then the others equal to it but for diacritics.
        {u"casă", u"casă", Match::Exact, u""},
        {u"casa", u"casă", Match::Diacritics, u"casa → casă"},
        {u"CASĂ", u"casă", Match::Exact, u"CASĂ → casă"},
        {u"Casa albă", u"Casa Albă", Match::Exact, u"Casa albă → Casa Albă"},
        {u"fata", u"fată|faţă|făta", Match::Diacritics, u"fata → fată, faţă, făta"},
        {u"faţa", u"faţă|fată|făta", Match::Diacritics, u"faţa → faţă, fată, făta"},
        {u"fața", u"faţă|fată|făta", Match::Diacritics, u"fața → faţă, fată, făta"},
        {u"adresa", u"adresa|adresă", Match::Exact, u"adresa → adresa, adresă"},
        {u"adresă", u"adresă|adresa", Match::Exact, u"adresă → adresă, adresa"},
        {u"stiinta", u"ştiinţă", Match::Diacritics, u"stiinta → ştiinţă"},
        {u"  casa  ", u"casă", Match::Diacritics, u"casa → casă"},
        // Inflected forms, with and without diacritics; the rule must lead to the lemma
        // as spelt before diacritics are set aside (caselor is casă, not caş or cas).
        {u"caselor", u"casă", Match::Form, u"caselor → casă, an inflected form"},
        {u"pădurii", u"pădure", Match::Form, u"pădurii → pădure, an inflected form"},
        {u"padurii", u"pădure", Match::Form, u"padurii → pădure, an inflected form"},
        {u"camasii", u"cămaşă", Match::Form, u"camasii → cămaşă, an inflected form"},
        {u"sunt", u"fi", Match::Form, u"sunt → fi"},
        // Word by word, after the whole text failed.
        {u"casa mare frumos", u"casă|mare|frumos", Match::Diacritics,
         u"casa mare frumos → casă, mare, frumos (word by word)"},
        // A beginning only: not plausible, so the nearest headwords come with it.
        {u"cas", u"Casa Albă", Match::Prefix, u"cas: not in the dictionary — did you mean: casă?"},
        {u"pdure", u"pădure", Match::Prefix,
         u"pdure: not in the dictionary — did you mean: pădure?"},
        {u"xyzzy", u"", Match::Prefix, u"xyzzy: not in the dictionary"},
    };
    for (const Case& c : cases) Check(FromRomanian(), c);
}

TEST_P(LookupSessionTest, UnderstandsEnglishFormsAndSpellings) {
    // came must lead to come and not to camel, which it merely begins, so an irregular form has to
    // win over a beginning.
    const Case cases[] = {
        {u"went", u"go", Match::Form, u"went → go"},
        {u"mice", u"mouse", Match::Form, u"mice → mouse"},
        {u"better", u"good", Match::Form, u"better → good"},
        {u"came", u"come", Match::Form, u"came → come"},
        // A headword that is also another's irregular form is both.
        {u"saw", u"saw|see", Match::Exact, u"saw → saw, see"},
        {u"washed", u"wash", Match::Form, u"washed → wash, an inflected form"},
        {u"colour", u"color", Match::Spelling, u"colour → color"},
        {u"centre", u"center", Match::Spelling, u"centre → center"},
        {u"grey", u"gray", Match::Spelling, u"grey → gray"},
        {u"aple", u"apple", Match::Prefix, u"aple: not in the dictionary — did you mean: apple?"},
    };
    for (const Case& c : cases) Check(FromEnglish(), c);
}

TEST_P(LookupSessionTest, OffersHeadwordsWithinTwoSlipsNearestFirst) {
    struct Slip {
        const char16_t* text;
        const char16_t* first;
    };
    const Slip slips[] = {
        {u"adreas", u"adresa"},      // two letters swapped
        {u"padre", u"pădure"},       // one missing, diacritics aside
        {u"frumoos", u"frumos"},     // one added
        {u"maro", u"mare"},          // one wrong
        {u"sttbiu", u"stibiu"},      // one wrong and after it the rest
        {u"fatalsmm", u"fatalism"},  // two slips
    };
    for (const Slip& slip : slips) {
        const LookupAnswer answer = Understand(FromRomanian(), QString::fromUtf16(slip.text));
        ASSERT_FALSE(answer.suggestions.isEmpty()) << QString::fromUtf16(slip.text).toStdString();
        EXPECT_EQ(answer.suggestions.front(), QString::fromUtf16(slip.first));
        EXPECT_LE(answer.suggestions.size(), LookupSession::kMostSuggestions);
    }
    // No headword in the fixture has a q, so each of the six would have to be removed or replaced,
    // far more than two slips.
    EXPECT_TRUE(Understand(FromRomanian(), QStringLiteral("qqqqqq")).suggestions.isEmpty());
}

TEST_P(LookupSessionTest, AnyTextGetsAnAnswer) {
    // Among these are an escape sequence that a terminal would act on, bytes that are not valid
    // UTF-8, and 200 known words in a row, which press against the limit on entries.
    const QString texts[] = {
        QString(),
        QStringLiteral("   \t "),
        QString(10000, u'a'),
        QString(10000, u' ') + QStringLiteral("casa"),
        QStringLiteral("ca\x01sa\x1b]0;x\a"),
        QString::fromUtf8("\xff\xfe\xc3"),
        QStringLiteral("ăâîşţ"),
        QStringLiteral("12345"),
        QStringLiteral("%_*?'\"; drop table lista1"),
        QStringList(200, QStringLiteral("casa")).join(u' '),
    };
    for (const QString& text : texts) {
        const LookupAnswer answer = Understand(FromRomanian(), text);
        // The limits hold whatever the text: even 10000 letters may not make the understood line
        // longer than 200 characters, and an escape character must not be passed on in it.
        EXPECT_LE(answer.entries.size(), static_cast<std::size_t>(LookupSession::kMostWords));
        EXPECT_FALSE(answer.understood.contains(u'\x1b'));
        EXPECT_LE(answer.understood.size(), 200);
    }
    EXPECT_TRUE(Understand(FromRomanian(), QStringLiteral("  ")).understood.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ListKinds, LookupSessionTest,
                         testing::Values(LookupSession::ListKind::Held,
                                         LookupSession::ListKind::OnDemand),
                         [](const auto& info) {
                             // This becomes part of the test's full name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return info.param == LookupSession::ListKind::Held ? "Held"
                                                                                : "OnDemand";
                         });

TEST(LookupSessionHeldListTest, TheListStandsOnWhatWasUnderstood) {
    LookupSessionFixture fixture;
    LookupSession session;
    session.Open(fixture.Db(), LookupSession::ListKind::Held, FromRomanian());
    session.List().Rebuild(fixture.Db(),
                           WordListQuery::Build(Language::Romanian, Spelling::WithI, false,
                                                WordListQuery::Order::Ascending));
    // Typing: an equal headword, diacritics aside, before an entry that merely begins with it.
    EXPECT_TRUE(session.PositionListOn(QStringLiteral("casa")));
    EXPECT_EQ(session.List().CurrentHeadword(), QStringLiteral("casă"));
    // No headword equals case, so the first one beginning with it is taken.
    EXPECT_TRUE(session.PositionListOn(QStringLiteral("case")));
    EXPECT_EQ(session.List().CurrentHeadword(), QStringLiteral("casetofon"));

    const LookupAnswer answer = session.Understand(QStringLiteral("fata"));
    ASSERT_EQ(answer.entries.size(), 3U);
    for (const UnderstoodEntry& entry : answer.entries) {
        // Checked before it is used as an index. Each entry's row must lead back to the same
        // headword in the list.
        ASSERT_GE(entry.row, 0);
        EXPECT_EQ(session.List().HeadwordAt(entry.row), entry.headword);
    }
    EXPECT_EQ(session.List().CurrentHeadword(), QStringLiteral("fată"));
    // One document, a section for each entry.
    const QByteArray document = answer.Document();
    // The document is in code page 1250, where ă is the byte E3 and ţ is FE, so these are fată,
    // faţă and făta.
    for (const char* headword : {"fat\xE3", "fa\xFE\xE3", "f\xE3ta"}) {
        EXPECT_TRUE(document.contains(headword)) << headword;
    }
}

TEST(LookupSessionHeldListTest, SuggestsFromTheListAsItIsNow) {
    LookupSessionFixture fixture;
    LookupSession session;
    session.Open(fixture.Db(), LookupSession::ListKind::Held, FromRomanian());
    const auto show = [&](Language source) {
        session.List().Rebuild(fixture.Db(), WordListQuery::Build(source, Spelling::WithI, false,
                                                                  WordListQuery::Order::Ascending));
    };
    show(Language::Romanian);
    // value(0) gives an empty string when there are no suggestions, so that case is reported as a
    // plain failure.
    EXPECT_EQ(session.Understand(QStringLiteral("maro")).suggestions.value(0), u"mare");
    // A lookup between the languages' change and the list's: then the list as rebuilt counts.
    session.SetLanguages(FromEnglish());
    // The answer is ignored. The languages are English by now while the list still holds Romanian
    // words, so anything the session prepares from the list at this point must not outlast the
    // rebuild that follows.
    session.Understand(QStringLiteral("aple"));
    show(Language::English);
    EXPECT_EQ(session.Understand(QStringLiteral("aple")).suggestions.value(0), u"apple");
}

}  // namespace
