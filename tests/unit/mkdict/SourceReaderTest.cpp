/*
 * Feeds source text to the reader straight from memory and checks the two things it fills: the
 * dictionary content and the log of messages and line counts. The fixture reads the declarations
 * and then the entries with one reader, and its tests look at the result from different sides. The
 * tests of rules and of forms start from empty content with a few lines of their own. Messages are
 * compared as complete lists, so an additional message or a changed order fails too.
 */
#include <gtest/gtest.h>

#include "MkdictFixtures.h"
#include "SourceReader.h"

namespace {

using Sense = DictionaryWriter::Sense;

class SourceReaderTest : public testing::Test {
  protected:
    void SetUp() override {
        SourceReader reader(m_content, m_log);
        // The names come first, since the entries refer to parts, labels and types by what is
        // declared there; the other way round they would be reported as undeclared.
        reader.Read(QStringLiteral("names.txt"), FixtureBytes("names.txt"));
        reader.Read(QStringLiteral("entries.txt"), FixtureBytes("entries.txt"));
    }

    // The sense joining the two headwords, as the reader stored it.
    std::optional<Sense> SenseOf(const char16_t* romanian, const char16_t* english) const {
        // Ids are positions in the word lists counted from 1, so index 0 is id 1. For a word that
        // is not there indexOf gives -1, hence id 0, which no sense has, and the result is empty.
        const qsizetype ro = m_content.RomanianWords().indexOf(QString::fromUtf16(romanian));
        const qsizetype en = m_content.EnglishWords().indexOf(QString::fromUtf16(english));
        for (const Sense& s : m_content.Senses()) {
            if (s.romanianId == ro + 1 && s.englishId == en + 1) return s;
        }
        return std::nullopt;
    }

    DictionaryContent m_content;
    BuildLog m_log;
};

TEST_F(SourceReaderTest, ReportsEachBadLineWithItsFileAndNumberAndSkipsIt) {
    const QStringList expected = {
        QStringLiteral("entries.txt:19: expected 'ROMANIAN {PART} = ENGLISH {PART}'"),
        QStringLiteral("entries.txt:20: part 'x' is not declared"),
        QStringLiteral("entries.txt:21: label 'zz' is not declared"),
        QStringLiteral("entries.txt:22: missing {PART} after 'pisică [f]'"),
        QStringLiteral("entries.txt:23: empty headword"),
        QStringLiteral("entries.txt:24: unexpected 'ică {n}' after the part"),
        QStringLiteral("entries.txt:25: unexpected '[f] extra' after the part"),
        QStringLiteral("entries.txt:26: part 'v' is already declared as 2"),
        QStringLiteral("entries.txt:27: part 1 is already declared with other names"),
        QStringLiteral("entries.txt:28: type 9 is not declared"),
        QStringLiteral("entries.txt:29: rule language must be 'ro' or 'en', not 'fr'"),
        QStringLiteral("entries.txt:30: expected '@phrase ROMANIAN = ENGLISH'"),
        QStringLiteral("entries.txt:31: unknown statement @colour"),
    };
    EXPECT_EQ(m_log.Messages(), expected);
    EXPECT_EQ(m_log.LinesSkipped(), expected.size());
    // Lines read include the skipped ones: 9 of names.txt and 31 of entries.txt.
    EXPECT_EQ(m_log.LinesRead(), 9 + 31);
    // The word stands on a refused line, so a line has to be checked to its end before its
    // headwords are stored.
    EXPECT_EQ(m_content.RomanianWords().indexOf(QStringLiteral("pisică")), -1);
}

TEST_F(SourceReaderTest, TakesSensesWithTheirPartsLabelsAndType) {
    // Sense fields: ro id, en id, Parte1, Parte2, Tipdictionar, Abreviere1, Abreviere2.
    const auto dog = SenseOf(u"câine", u"dog");
    ASSERT_TRUE(dog);
    // Both words have part 1, the type is 1, the Romanian side has label 1, and 0 means that the
    // other side has none.
    EXPECT_EQ(
        std::tie(dog->parte1, dog->parte2, dog->tipdictionar, dog->abreviere1, dog->abreviere2),
        std::make_tuple(1, 1, 1, 1, 0));
    const auto behave = SenseOf(u"purta", u"behave");
    ASSERT_TRUE(behave);
    // The first part belongs to the Romanian word: 8 is the reflexive verb of purta, 2 the plain
    // verb of behave.
    EXPECT_EQ(std::tie(behave->parte1, behave->parte2), std::make_tuple(8, 2));
    const auto figurative = SenseOf(u"lup", u"hungry person");
    ASSERT_TRUE(figurative);
    EXPECT_EQ(std::tie(figurative->abreviere1, figurative->abreviere2), std::make_tuple(1, 3));
    // Blanks inside a headword are made single; the type follows @dict.
    const auto there = SenseOf(u"dus şi întors", u"there and back");
    ASSERT_TRUE(there);
    EXPECT_EQ(there->tipdictionar, 4);
    // One Romanian word per modern spelling, comma-below letters stored with cedilla.
    EXPECT_EQ(m_content.RomanianWords().count(QStringLiteral("lup")), 1);
    EXPECT_TRUE(m_content.RomanianWords().contains(QStringLiteral("ţară")));
    EXPECT_EQ(m_content.SenseCount(), 11);
}

TEST_F(SourceReaderTest, KeepsNamesAndPhrases) {
    EXPECT_EQ(m_content.Types().at(1),
              (DictionaryContent::Names{QStringLiteral("Dicţionar general"),
                                        QStringLiteral("General dictionary")}));
    EXPECT_EQ(m_content.Parts().at(8).english, QStringLiteral("reflexive verb"));
    EXPECT_EQ(m_content.Labels().at(3).romanian, QStringLiteral("fig."));
    // Number 0 exists with both names empty, so a sense that has no part or label still finds an
    // entry under its number.
    EXPECT_EQ(m_content.Parts().at(0), DictionaryContent::Names{});
    EXPECT_EQ(m_content.Labels().at(0), DictionaryContent::Names{});
    // Stops the test before the first phrase is taken from an empty list.
    ASSERT_EQ(m_content.Phrases().size(), 1u);
    EXPECT_EQ(m_content.Phrases()[0],
              std::make_pair(QStringLiteral("lup de mare"), QStringLiteral("old salt")));
}

TEST(SourceReaderRuleTest, TakesRulesWithNothingWrittenAsZero) {
    DictionaryContent content;
    BuildLog log;
    SourceReader(content, log)
        .Read(QStringLiteral("rules.txt"),
              QByteArrayLiteral("@rule ro elor ă\n@rule en ies y\n@rule en s 0\n"
                                "@rule en 0 s\n@rule ro elor ă\n"));
    // Five lines give three rules: a 0 for the replacement stands for nothing and is taken, a 0
    // for the ending is refused, and the repeated first rule is neither counted again nor
    // reported.
    EXPECT_EQ(content.RuleCount(), 3);
    EXPECT_EQ(log.Messages(),
              QStringList{QStringLiteral("rules.txt:4: a rule's ending cannot be empty")});
}

TEST(SourceReaderFormTest, TakesFormsAndSpellingsAndReportsBadLines) {
    struct Case {
        const char* line;
        const char16_t* problem;  // empty when the line is taken
    };
    // A form is compared with its base after the letters are unified: "ști" with a comma and "şti"
    // with a cedilla are the same word, so that line is refused, while the message quotes the form
    // as written.
    const Case cases[] = {
        {"@form en went go", u""},
        {"@form ro dădu da", u""},   // also stored as "dadu"
        {"@form ro știu ști", u""},  // comma below stored as cedilla, on both sides
        {"@form ro fie fi", u""},
        {"@form ro luă lua", u""},  // "lua" without diacritics is the base itself
        {"@form en   went   go  ", u""},
        {"@form ro dadu da", u""},
        {"@spelling en colour color", u""},
        {"@spelling en color colour", u""},
        {"@form", u"expected '@form ro|en FORM BASE'"},
        {"@form en went", u"expected '@form ro|en FORM BASE'"},
        {"@form en went to go", u"expected '@form ro|en FORM BASE'"},
        {"@form fr allé aller", u"form language must be 'ro' or 'en', not 'fr'"},
        {"@form en go go", u"form 'go' is its own base"},
        {"@form ro ști şti", u"form 'ști' is its own base"},
        {"@spelling en grey", u"expected '@spelling en BRITISH AMERICAN'"},
        {"@spelling ro culoare culoare", u"spelling language must be 'en', not 'ro'"},
        {"@spelling en grey grey", u"spelling 'grey' is its own variant"},
    };
    QByteArray input;
    QStringList expected;
    int number = 0;
    for (const Case& c : cases) {
        input += QByteArray(c.line) + '\n';
        // The number follows from the place in the table, so a case can be put in anywhere without
        // renumbering the messages.
        ++number;
        if (*c.problem) {
            expected.append(QStringLiteral("forms.txt:%1: ").arg(number) +
                            QString::fromUtf16(c.problem));
        }
    }
    DictionaryContent content;
    BuildLog log;
    SourceReader(content, log).Read(QStringLiteral("forms.txt"), input);
    EXPECT_EQ(log.Messages().join(u'\n').toStdString(), expected.join(u'\n').toStdString());

    using Rows = DictionaryContent::TextPairs;
    const auto row = [](const char16_t* first, const char16_t* second) {
        return std::make_pair(QString::fromUtf16(first), QString::fromUtf16(second));
    };
    // Sorted, each once.
    EXPECT_EQ(content.Forms(DictionaryWriter::Romanian),
              (Rows{row(u"dadu", u"da"), row(u"dădu", u"da"), row(u"fie", u"fi"),
                    row(u"luă", u"lua"), row(u"stiu", u"şti"), row(u"ştiu", u"şti")}));
    // The line with extra blanks gives the same pair again and adds nothing.
    EXPECT_EQ(content.Forms(DictionaryWriter::English), (Rows{row(u"went", u"go")}));
    // One line already stores both directions, so the reversed line adds nothing either.
    EXPECT_EQ(content.SpellingVariants(),
              (Rows{row(u"color", u"colour"), row(u"colour", u"color")}));
    // Six Romanian rows and one English. "dădu" and "ştiu" count twice for their plain forms, but
    // "luă" once, because "lua" would be its own base.
    EXPECT_EQ(content.FormCount(), 7);
    EXPECT_EQ(content.SpellingCount(), 2);
}

// Over-long lines are skipped, control characters dropped, and the messages show
// the input's bytes escaped so that they stay one line each.
TEST_F(SourceReaderTest, RefusesLongTextAndDropsControlCharacters) {
    // One character over the limit of 1000; the next word is far over it.
    const QByteArray longWord(1001, 'a');
    const QByteArray hugeWord(1000000, 'a');
    // The literal is split after \x00 because the compiler would read the "ea" of "ear" as further
    // hex digits. QByteArrayLiteral takes the length from the array, so the zero byte does not end
    // the text.
    const QByteArray input = longWord + " {n} = long {n}\n" + hugeWord + " {n} = huge {n}\n" +
                             QByteArrayLiteral(
                                 "ur\x07s\x1b {n} = b\x00"
                                 "ear {n}\n") +
                             "x\x7f {q} = y {n}\n";
    BuildLog log;
    SourceReader reader(m_content, log);
    // The same declarations a second time, over content that already has them: being identical,
    // they give no message.
    reader.Read(QStringLiteral("names.txt"), FixtureBytes("names.txt"));
    // The line break in the name must come out as \x0a, or one message would take two lines.
    reader.Read(QStringLiteral("bad\nname.txt"), input);
    const QStringList expected = {
        QStringLiteral("bad\\x0aname.txt:1: longer than 1000 characters"),
        QStringLiteral("bad\\x0aname.txt:2: longer than 1000 characters"),
        QStringLiteral("bad\\x0aname.txt:3: control characters dropped"),
        QStringLiteral("bad\\x0aname.txt:4: control characters dropped"),
        QStringLiteral("bad\\x0aname.txt:4: part 'q' is not declared"),
    };
    EXPECT_EQ(log.Messages().join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_EQ(log.LinesSkipped(), 3);
    // Stored as if the control characters had never been there: "ur", 0x07, "s", 0x1B becomes
    // "urs".
    EXPECT_TRUE(SenseOf(u"urs", u"bear"));
    for (const QString& word : m_content.RomanianWords() + m_content.EnglishWords()) {
        EXPECT_LE(word.size(), 1000);
        EXPECT_FALSE(word.contains(QChar(0x1B)) || word.contains(QChar(0))) << word.toStdString();
    }
}

}  // namespace
