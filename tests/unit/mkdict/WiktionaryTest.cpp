/*
 * Checks the way from a Wiktionary extract to dictionary content in two stages.
 * ParseWiktionaryLine turns one line into a headword, part, type, domain and translations, or into
 * an error; WiktionaryReader applies this to a whole file, stores senses, labels and phrases in a
 * DictionaryContent and reports to a BuildLog. The parser tests need neither of these two objects.
 * The reader tests compare messages as complete lists, so an extra message or a changed order
 * fails them.
 */
#include <gtest/gtest.h>

#include "MkdictFixtures.h"
#include "TextLines.h"
#include "WiktionaryLine.h"
#include "WiktionaryReader.h"

namespace {

// "word part [gender]" for each translation, joined by " ; ".
QString Describe(const WiktionaryLine& line) {
    // Flattening the translations to one string lets a case state their number, order, parts and
    // genders in a single literal. A translation without a gender gets no brackets, so "disc 1"
    // also asserts that none was found.
    QStringList parts;
    for (const auto& t : line.translations) {
        QString text = t.romanian + u' ' + QString::number(t.part);
        if (!t.gender.isEmpty()) text += QStringLiteral(" [") + t.gender + u']';
        parts.append(text);
    }
    return parts.join(QStringLiteral(" ; "));
}

TEST(WiktionaryLineTest, ParsesEntries) {
    struct Case {
        const char16_t* line;
        const char16_t* headword;
        int part;
        int type;
        const char16_t* domain;
        const char16_t* translations;
    };
    // The part belongs to each translation, not just to the line: "a se" makes "purta" part 8 and
    // "a-și" makes "da duhul" part 10, while "comporta" keeps the verb's 2. Commas and semicolons
    // separate translations, except inside brackets, as in "[1,2]", and in a proverb, which stays
    // whole. A gloss gives a domain when it opens with a short topic before a colon or in inner
    // parentheses, but "the act of doing: more" gives none. An unknown tag such as {foo} falls
    // back to part 20 and type 1.
    const Case cases[] = {
        {u"wash {v} (to clean) :: spăla, a curăța", u"wash", 2, 1, u"", u"spăla 2 ; curăţa 2"},
        {u"behave {v} :: a se purta, comporta", u"behave", 2, 1, u"", u"purta 8 ; comporta 2"},
        {u"give up the ghost {v} :: a-și da duhul", u"give up the ghost", 2, 1, u"",
         u"da duhul 10"},
        {u"student {n} :: student {m}, studentă {f}, elev {m} {f}, elevi {m-p}", u"student", 1, 1,
         u"", u"student 1 [m] ; studentă 1 [f] ; elev 1 [m/f] ; elevi 1 [m-p]"},
        {u"triangle {n} (geometry: a polygon) :: triunghi {n}", u"triangle", 1, 1, u"geometry",
         u"triunghi 1 [n]"},
        {u"disk {n} ((computing) storage) :: disc", u"disk", 1, 1, u"computing", u"disc 1"},
        {u"set {n} (set theory: a collection) :: mulțime {f}", u"set", 1, 1, u"set theory",
         u"mulţime 1 [f]"},
        {u"act {n} (the act of doing: more) :: faptă", u"act", 1, 1, u"", u"faptă 1"},
        {u"photo {n} :: [1,2] poză {f} (colocvial), imagine ; fotografie", u"photo", 1, 1, u"",
         u"poză 1 [f] ; imagine 1 ; fotografie 1"},
        {u"Romania {prop} :: România {f}", u"Romania", 5, 2, u"", u"România 5 [f]"},
        {u"e.g. {abbr} :: de ex.", u"e.g.", 15, 3, u"", u"de ex. 15"},
        {u"-ness {suffix} :: -ime", u"-ness", 17, 3, u"", u"-ime 17"},
        {u"o' {contraction} :: de", u"o'", 20, 3, u"", u"de 20"},
        {u"the {article} :: -ul", u"the", 18, 1, u"", u"-ul 18"},
        {u"hmm {foo} :: hm", u"hmm", 20, 1, u"", u"hm 20"},
        {u"old salt {phrase} :: lup de mare {m}", u"old salt", 14, 4, u"", u"lup de mare 14 [m]"},
        {u"easy come, easy go {proverb} :: cum a venit, așa a plecat", u"easy come, easy go", 14, 4,
         u"", u"cum a venit, aşa a plecat 14"},
        {u"1st {adj} :: 1. {m} {f}", u"1st", 3, 1, u"", u"1. 3 [m/f]"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.line);
        SCOPED_TRACE(text.toStdString());
        const WiktionaryLine line = ParseWiktionaryLine(text);
        EXPECT_TRUE(line.isEntry);
        // Both must be empty: an error refuses the line, while problems concern single
        // translations and could go unnoticed next to a good result.
        EXPECT_EQ(line.error, QString());
        EXPECT_EQ(line.problems, QStringList());
        EXPECT_EQ(line.headword, QString::fromUtf16(c.headword));
        EXPECT_EQ(line.part, c.part);
        EXPECT_EQ(line.type, c.type);
        EXPECT_EQ(line.domain, QString::fromUtf16(c.domain));
        EXPECT_EQ(Describe(line), QString::fromUtf16(c.translations));
    }
}

TEST(WiktionaryLineTest, SkipsBadLinesAndBadTranslations) {
    struct Case {
        const char16_t* line;
        const char16_t* error;
        const char16_t* translations;
        QStringList problems;
    };
    // An error leaves the line without translations, whereas a problem drops one translation and
    // keeps the rest: "privi" survives three bad neighbours. When nothing survives, the problems
    // are joined with "; " into the error and the problem list stays empty, as for ", (note)".
    const Case cases[] = {
        {u"dog {n} (animal)", u"missing ' :: '", u"", {}},
        {u" {n} (animal) :: câine", u"empty headword", u"", {}},
        {u"dog (animal) :: câine", u"missing {part of speech}", u"", {}},
        {u"dog {n (animal) :: câine", u"stray '{'", u"", {}},
        {u"dog {n} {{trans-top :: câine", u"stray brace in the gloss", u"", {}},
        {u"dog {n} (animal (mammal) :: câine", u"unbalanced parentheses in the gloss", u"", {}},
        {u"dog {n} (animal)) :: câine", u"unexpected text after the gloss", u"", {}},
        {u"dog {n} :: câine :: dulău", u"more than one ' :: '", u"", {}},
        {u"dog {n} :: ", u"empty translation", u"", {}},
        {u"dog {n} :: , (note)", u"empty translation; empty translation in '(note)'", u"", {}},
        {u"look {v} :: privi, , uita {x}, vedea {m",
         u"",
         u"privi 2",
         {QStringLiteral("empty translation"), QStringLiteral("unknown tag {x} in 'uita {x}'"),
          QStringLiteral("stray '{' in 'vedea {m'")}},
        {u"quick {adj} :: rapid {m}, {f}, ?, m|m-p, iute (repede",
         u"",
         u"rapid 3 [m]",
         {QStringLiteral("empty translation in '{f}'"),
          QStringLiteral("no letters or digits in '?'"),
          QStringLiteral("wiki markup '|' in 'm|m-p'"),
          QStringLiteral("unclosed '(' in 'iute (repede'")}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.line);
        SCOPED_TRACE(text.toStdString());
        const WiktionaryLine line = ParseWiktionaryLine(text);
        // A faulty line still counts as an entry, which sets it apart from the comment and the
        // blank line below, where there is nothing to report.
        EXPECT_TRUE(line.isEntry);
        EXPECT_EQ(line.error, QString::fromUtf16(c.error));
        EXPECT_EQ(Describe(line), QString::fromUtf16(c.translations));
        EXPECT_EQ(line.problems, c.problems);
    }
    EXPECT_FALSE(ParseWiktionaryLine(u"# Version :: 20150102").isEntry);
    EXPECT_FALSE(ParseWiktionaryLine(u"   ").isEntry);
}

TEST(WiktionaryReaderTest, BuildsSensesLabelsAndPhrasesAndReportsBadLines) {
    DictionaryContent content;
    BuildLog log;
    WiktionaryReader(content, log).Read(QStringLiteral("w.txt"), FixtureBytes("wiktionary.txt"));
    const QStringList expected = {
        QStringLiteral("w.txt:12: empty translation"),
        QStringLiteral("w.txt:12: unknown tag {x} in 'uita {x}'"),
        QStringLiteral("w.txt:14: missing ' :: '"),
        QStringLiteral("w.txt:15: empty headword"),
        QStringLiteral("w.txt:16: stray brace in the gloss"),
        QStringLiteral("w.txt:17: empty translation; empty translation in '(nota)'"),
    };
    EXPECT_EQ(log.Messages(), expected);
    EXPECT_EQ(log.LinesSkipped(), 4);
    EXPECT_EQ(log.PartsSkipped(), 2);

    // The gender labels and the domain get names in both tables and are shared.
    const auto& labels = content.Labels();
    // Finds a label only if both languages carry the same name. The checks for an id above 0 rule
    // out both the -1 for "not found" and id 0.
    const auto labelId = [&](const char* name) {
        for (const auto& [id, names] : labels) {
            if (names.romanian == QLatin1String(name) && names.english == QLatin1String(name)) {
                return id;
            }
        }
        return -1;
    };
    ASSERT_GT(labelId("m"), 0);
    ASSERT_GT(labelId("m/f"), 0);
    ASSERT_GT(labelId("geometry"), 0);
    // Sense ids are list positions plus 1, so a missing word becomes 0 here.
    const qsizetype triunghi = content.RomanianWords().indexOf(QStringLiteral("triunghi")) + 1;
    const qsizetype caine = content.RomanianWords().indexOf(QStringLiteral("câine")) + 1;
    // Counts the senses that were compared. Without it, the checks inside the loop would pass
    // unnoticed if no sense matched either word.
    int found = 0;
    for (const auto& s : content.Senses()) {
        if (s.romanianId == triunghi) {
            EXPECT_EQ(s.abreviere2, labelId("geometry"));
            ++found;
        }
        if (s.romanianId == caine) {
            EXPECT_EQ(s.abreviere1, labelId("m"));
            ++found;
        }
    }
    EXPECT_EQ(found, 2);
    // Part and type names for every number the extract can give, 0 included.
    EXPECT_EQ(content.Parts().size(), 21u);
    EXPECT_EQ(content.Parts().at(7).romanian, QStringLiteral("prepoziţie"));
    EXPECT_EQ(content.Types().at(4).english, QStringLiteral("Phrases and proverbs"));
    // A phrase goes to the set phrases as well.
    const std::vector<std::pair<QString, QString>> phrases = {
        {QStringLiteral("lup de mare"), QStringLiteral("old salt")}};
    EXPECT_EQ(content.Phrases(), phrases);
}

TEST(WiktionaryReaderTest, PutsVerbIdiomsAmongThePhrases) {
    DictionaryContent content;
    BuildLog log;
    WiktionaryReader(content, log)
        .Read(
            QStringLiteral("w.txt"),
            QByteArrayLiteral("add fuel to the fire {v} (worsen) :: a pune gaz pe foc, înrăutăți\n"
                              "abdominal cavity {n} :: cavitate abdominală {f}\n"));
    // Only the translation of several words becomes a phrase, and it is stored without its leading
    // "a". The single verb "înrăutăți" does not, nor does "cavitate abdominală", which has several
    // words but belongs to a noun.
    const std::vector<std::pair<QString, QString>> phrases = {
        {QStringLiteral("pune gaz pe foc"), QStringLiteral("add fuel to the fire")}};
    EXPECT_EQ(content.Phrases(), phrases);
}

}  // namespace

TEST(WiktionaryReaderTest, LeavesOutCyrillicHeadwordsAndTakesStressMarksOffCommonWords) {
    DictionaryContent content;
    BuildLog log;
    WiktionaryReader(content, log)
        .Read(QStringLiteral("d.txt"), FixtureBytes("dirty-headwords.txt"));
    struct Case {
        const char16_t* given;
        const char16_t* stored;  // empty: left out
    };
    // Each row pairs a spelling given in the fixture with the one expected in the word list. Equal
    // columns mean that the word is kept as it is, so the accents of "Asunción" and "Yucatán" must
    // neither vanish nor cause a message.
    const Case cases[] = {
        {u"драк", u""},  // Moldovan Cyrillic spelling
        {u"амик", u""},
        {u"\u041carte", u""},          // a Latin word with a Cyrillic look-alike M
        {u"чер", u""},                 // the line's only translation
        {u"ápă", u"apă"},              // a common word's stress mark
        {u"évrica", u"evrica"},        // on the first letter
        {u"mắr", u"măr"},              // on a letter with a breve: the breve stays
        {u"prostituá", u"prostitua"},  // a verb, after its "a se "
        {u"Asunción", u"Asunción"},    // foreign names keep theirs
        {u"Yucatán", u"Yucatán"},
    };
    const QStringList& words = content.RomanianWords();
    for (const Case& c : cases) {
        const QString given = QString::fromUtf16(c.given);
        const QString stored = QString::fromUtf16(c.stored);
        SCOPED_TRACE(given.toStdString());
        // The given spelling may be present only where it is also the stored one. For "ápă" this
        // demands that the marked form is absent, and the check below that "apă" took its place;
        // for a word left out, absence is all there is to check.
        EXPECT_EQ(words.contains(given), given == stored);
        if (!stored.isEmpty()) {
            EXPECT_TRUE(words.contains(stored));
        }
    }
    // Words in Latin letters must survive the removal of the Cyrillic ones.
    EXPECT_TRUE(words.contains(QStringLiteral("balaur")));
    EXPECT_TRUE(words.contains(QStringLiteral("amic")));
    // A line left with no translation brings no English word either.
    EXPECT_FALSE(content.EnglishWords().contains(QStringLiteral("sky")));
    EXPECT_FALSE(content.EnglishWords().contains(QStringLiteral("Mars")));

    // The words left out and the stress marks removed have counters of their own, 4 each. They do
    // not count as skipped lines or parts, not even for the line that loses its only translation.
    const QStringList expected = {
        QStringLiteral("d.txt:2: Cyrillic letters in 'драк': left out"),
        QStringLiteral("d.txt:3: Cyrillic letters in 'амик': left out"),
        QStringLiteral("d.txt:4: Cyrillic letters in '\u041carte': left out"),
        QStringLiteral("d.txt:5: Cyrillic letters in 'чер': left out"),
        QStringLiteral("d.txt:6: stress marks removed: 'ápă' -> 'apă'"),
        QStringLiteral("d.txt:7: stress marks removed: 'évrica' -> 'evrica'"),
        QStringLiteral("d.txt:8: stress marks removed: 'mắr' -> 'măr'"),
        QStringLiteral("d.txt:9: stress marks removed: 'prostituá' -> 'prostitua'"),
    };
    EXPECT_EQ(log.Messages(), expected);
    EXPECT_EQ(log.CyrillicLeftOut(), 4);
    EXPECT_EQ(log.StressRemoved(), 4);
    EXPECT_EQ(log.LinesSkipped(), 0);
    EXPECT_EQ(log.PartsSkipped(), 0);
}

namespace {

// Lines are parsed on helper threads a batch at a time: what they give is still
// taken in file order, across batches, with each message on its own line.
TEST(WiktionaryReaderTest, TakesThreadParsedLinesInFileOrder) {
    // Three full batches and a short fourth one, so the order is tested across batch borders and
    // in an incomplete batch.
    const int count = 3 * static_cast<int>(kLineBatch) + 10;
    QByteArray bytes;
    QStringList expectedMessages;
    QStringList expectedWords;
    for (int i = 1; i <= count; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i % 997 == 0) {
            bytes += "broken " + n + '\n';
            expectedMessages.append(QStringLiteral("w.txt:%1: missing ' :: '").arg(i));
        } else if (i % 1009 == 0) {
            bytes += "word" + n + " {n} :: мир\n";
            expectedMessages.append(
                QStringLiteral("w.txt:%1: Cyrillic letters in 'мир': left out").arg(i));
        } else {
            bytes += "word" + n + " {n} :: cuvânt" + n + '\n';
            // The number makes each word unique, so none is merged with an earlier one and
            // comparing the lists also compares their order.
            expectedWords.append(QStringLiteral("cuvânt") + QString::number(i));
        }
    }
    DictionaryContent content;
    BuildLog log;
    // With 0 as the last argument the first line is numbered 1, as the expected messages have it.
    // The result is the number of lines read, the bad ones included.
    EXPECT_EQ(WiktionaryReader(content, log).Read(QStringLiteral("w.txt"), bytes, 0), count);
    EXPECT_EQ(log.Messages(), expectedMessages);
    EXPECT_EQ(content.RomanianWords(), expectedWords);
    EXPECT_EQ(log.LinesRead(), count);
}

}  // namespace
