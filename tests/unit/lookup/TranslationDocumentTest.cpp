/*
 * Tests the building of a word's translation document, RTF in code page 1250, from dictionaries
 * whose rows each test writes itself. Small helpers give the expected RTF pieces, from which a
 * test puts together a whole document or looks for a part of one. Translate opens the dictionary
 * on first use, rebuilds the list for the direction and spelling, positions it on the word, and
 * builds the document with and without the phrase keys read beforehand. The last test compares the
 * joined query with sense names held in memory, in both directions and with errors included.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "FixtureDictionary.h"
#include "dictionary/IdentifierScrambling.h"
#include "dictionary/WordList.h"
#include "lookup/TranslationDocument.h"
#include "text/CodePage.h"

namespace {

using Sense = DictionaryWriter::Sense;

// The lup example's document as the golden file holds it, without its line end.
QByteArray LupDocument() {
    // The macro must be a string literal, as it is joined to the file name at compile time. If the
    // file cannot be opened, the test fails but runs on with empty contents.
    QFile file(QStringLiteral(VELTA_RTF_FIXTURES "/translation_lup.rtf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().trimmed();
}
// Everything before the headword line: the font and colour tables.
QByteArray Header() {
    const QByteArray lup = LupDocument();
    // The first \lang1048 begins the headword line, as in Headword, so what stands before it does
    // not depend on the word.
    return lup.left(lup.indexOf("\\lang1048"));
}
// The formatting expected directly before a target word. A verb's prefix, when there is one,
// stands in front of it.
constexpr char kTarget[] = "\\li300\\lang1048\\cf1\\lang1033\\f2";
constexpr char kSeparator[] = "\\b\\;  \\cf0\\b0";
// The end of a document without phrases. Phrase lines, when there are some, stand between the
// second \par and the last.
constexpr char kNoPhrases[] = " \\par\\par \\par}";

// The type number doubles as the colour number: dictionary 1 is headed in colour 1, dictionary 2
// in colour 2. Part headings below share colour 6.
QByteArray Heading(int type, const char* name) {
    return "\\li100\\lang1048\\cf" + QByteArray::number(type) +
           "\\i\\lang1033\\f2\\lang1048\\fs20\\b " + name + " \\fs22\\i0\\b0\\cf0\\par";
}
QByteArray PartHeading(const char* name) {
    return QByteArray("\\li200\\lang1048\\cf6\\i\\lang1033\\f2\\lang1048\\fs20\\b ") + name +
           " \\fs22\\i0\\b0\\cf0\\par";
}
QByteArray Headword(const char* word) {
    return QByteArray("\\lang1048\\cf1\\f2\\b\\ ") + word + "\\cf0\\b0\\par\\par";
}
QByteArray Prefix(const char* prefix) {
    return QByteArray("\\lang1048\\cf1\\lang1033\\f2") + prefix + "\\cf0\\b0";
}

class TranslationDocumentTest : public testing::Test {
  protected:
    DictionaryWriter& W() { return m_fixture.Writer(); }

    std::optional<QByteArray> Translate(Language source, const QString& word,
                                        Spelling spelling = Spelling::WithI) {
        // Opened once and kept for later calls in the same test. A test that needs another mode
        // sets m_db beforehand, and it is then left alone.
        if (!m_db) m_db = &m_fixture.Open();
        const Language target =
            source == Language::Romanian ? Language::English : Language::Romanian;
        const Languages languages{source, target, spelling};
        m_list.Rebuild(*m_db,
                       WordListQuery::Build(source, spelling, languages.ListsSpellingVariant(),
                                            WordListQuery::Order::Ascending));
        // Only an empty word may fail to find a position, which the test of the empty list relies
        // on.
        EXPECT_TRUE(m_list.PositionOnPrefix(word) || word.isEmpty());
        TranslationDocument document(*m_db);
        std::optional<QByteArray> built = document.Build(m_list, languages);
        // The phrase keys read once leave every document as the queries make it.
        TranslationDocument withPhraseKeys(*m_db);
        withPhraseKeys.ReadPhraseKeys();
        EXPECT_EQ(withPhraseKeys.Build(m_list, languages), built);
        return built;
    }

    FixtureDictionary m_fixture;
    Database* m_db = nullptr;
    WordList m_list;
};

TEST_F(TranslationDocumentTest, ReproducesTheLupDocumentByteForByte) {
    AddStandardNames(W());
    W().AddRomanianWord(1, QStringLiteral("lup"), QStringLiteral("lup"), QStringLiteral("lup"));
    W().AddEnglishWord(1, QStringLiteral("wolf"));
    W().AddEnglishWord(2, QStringLiteral("hungry person"));
    W().AddSense({1, 1, 1, 1, 1, 0, 0});
    W().AddSense({1, 2, 1, 1, 1, 0, 3});
    W().AddPhrase(QStringLiteral("lup de mare"), QStringLiteral("old salt"));
    // lupul begins with the headword but does not hold it as a separate word, so this row tests
    // that phrases are matched by whole words.
    W().AddPhrase(QStringLiteral("lupul"), QStringLiteral("not a phrase of lup"));
    EXPECT_EQ(Translate(Language::Romanian, QStringLiteral("lup")), LupDocument());
}

TEST_F(TranslationDocumentTest, HeadingsAppearOncePerDictionaryAndOnEachChangeOfPart) {
    AddStandardNames(W());
    // Types 0 and 5 and part -1 are given names so that a missing heading is due to the number
    // itself. A sense whose name has no row would not be listed at all.
    for (int type : {2, 5})
        W().AddType(DictionaryWriter::English, type, QStringLiteral("T%1").arg(type));
    W().AddType(DictionaryWriter::English, 0, QStringLiteral("none"));
    W().AddPart(DictionaryWriter::English, -1, QStringLiteral("minus"));
    W().AddRomanianWord(1, QStringLiteral("cap"), QStringLiteral("cap"), QStringLiteral("cap"));
    const char* targets[] = {"head", "chief", "cape", "top", "end", "tip"};
    for (int i = 0; i < 6; ++i) W().AddEnglishWord(i + 1, QLatin1String(targets[i]));
    W().AddSense({1, 1, 1, 1, 1, 0, 0});   // General / noun
    W().AddSense({1, 2, 1, 1, 2, 0, 0});   // T2, same part: no part heading
    W().AddSense({1, 3, 1, 0, 2, 0, 0});   // part 0: no heading, last part unchanged
    W().AddSense({1, 4, 1, 1, 5, 0, 0});   // type 5: no dictionary heading
    W().AddSense({1, 5, 1, -1, 0, 0, 0});  // negative part, type 0
    const std::optional<QByteArray> doc = Translate(Language::Romanian, QStringLiteral("cap"));
    ASSERT_TRUE(doc);
    // Senses are sorted by type and then by part, so in dictionary 2 cape, with part 0, comes
    // before chief, with part 1. chief gets no noun heading because part 0 left noun as the last
    // part shown. top comes last and without a heading, although type 5 has a name.
    const QByteArray expected = Header() + Headword("cap") +
                                // type 0 sorts first: no heading of either kind
                                kTarget + "end" + kSeparator + "\\par" + Heading(1, "General") +
                                PartHeading("noun") + kTarget + "head" + kSeparator + "\\par" +
                                Heading(2, "T2") + kTarget + "cape" + kSeparator + kTarget +
                                "chief" + kSeparator + kTarget + "top" + kSeparator + kNoPhrases;
    EXPECT_EQ(*doc, expected);
}

// All the senses share type 1 and English part 1, so only the store's order arranges them. The
// third row repeats steed and the fifth repeats horse: they differ from earlier rows only in the
// Romanian part or label, which a translation into English does not show. The last row has an
// English label and stays.
TEST_F(TranslationDocumentTest, RepeatedSensesShowOnceAndEqualOnesKeepTheStoresOrder) {
    AddStandardNames(W());
    W().AddRomanianWord(1, QStringLiteral("cal"), QStringLiteral("cal"), QStringLiteral("cal"));
    const char* targets[] = {"horse", "nag", "steed"};
    for (int i = 0; i < 3; ++i) W().AddEnglishWord(i + 1, QLatin1String(targets[i]));
    W().AddSense({1, 3, 1, 1, 1, 0, 0});
    W().AddSense({1, 1, 1, 1, 1, 0, 0});
    W().AddSense({1, 3, 8, 1, 1, 0, 0});  // differs only on the Romanian side: shown once
    W().AddSense({1, 2, 1, 1, 1, 3, 0});
    W().AddSense({1, 1, 1, 1, 1, 3, 0});  // the same
    W().AddSense({1, 1, 1, 1, 1, 0, 3});  // another label: a sense of its own
    const QByteArray label =
        "\\lang1048\\cf2\\i\\lang1033\\f2\\lang1048\\fs18\\ (fig. ) \\fs22\\cf0\\i0";
    EXPECT_EQ(Translate(Language::Romanian, QStringLiteral("cal")),
              Header() + Headword("cal") + Heading(1, "General") + PartHeading("noun") + kTarget +
                  "steed" + kSeparator + kTarget + "horse" + kSeparator + kTarget + "nag" +
                  kSeparator + kTarget + "horse" + label + kSeparator + kNoPhrases);
}

// The prefix depends on the part and on the language translated into. English takes "to" for parts
// 2 and 9 and nothing for 8 and 10; Romanian has a prefix for all four, with "a se" for 8 and a
// form of its own for 10.
TEST_F(TranslationDocumentTest, VerbPrefixesFollowThePartAndTheTarget) {
    AddStandardNames(W());
    for (int part : {2, 8, 9, 10}) {
        W().AddPart(DictionaryWriter::Romanian, part, QStringLiteral("p%1").arg(part));
        W().AddPart(DictionaryWriter::English, part, QStringLiteral("p%1").arg(part));
    }
    W().AddRomanianWord(1, QStringLiteral("vb"), QStringLiteral("vb"), QStringLiteral("vb"));
    W().AddEnglishWord(1, QStringLiteral("verb"));
    int id = 2;
    for (int part : {2, 8, 9, 10}) {
        W().AddRomanianWord(id, QStringLiteral("r%1").arg(part), QString(), QString());
        W().AddEnglishWord(id, QStringLiteral("e%1").arg(part));
        // Senses of vb carry the part on the English side only, and those of verb on the Romanian
        // side only. Reading the wrong column would find 0 and lose the prefixes.
        W().AddSense({1, id, 0, part, 1, 0, 0});  // vb -> e<part>, English side part
        W().AddSense({id, 1, part, 0, 1, 0, 0});  // verb -> r<part>, Romanian side part
        ++id;
    }
    const QByteArray toEnglish = *Translate(Language::Romanian, QStringLiteral("vb"));
    EXPECT_TRUE(toEnglish.contains(Prefix("to ") + kTarget + "e2"));
    EXPECT_TRUE(toEnglish.contains(Prefix("to ") + kTarget + "e9"));
    // Each part has its own heading here, ending in \par, so a target that follows \par directly
    // has no prefix.
    EXPECT_TRUE(toEnglish.contains(QByteArray("\\par") + kTarget + "e8"));
    EXPECT_TRUE(toEnglish.contains(QByteArray("\\par") + kTarget + "e10"));
    const QByteArray toRomanian = *Translate(Language::English, QStringLiteral("verb"));
    EXPECT_TRUE(toRomanian.contains(Prefix("a ") + kTarget + "r2"));
    EXPECT_TRUE(toRomanian.contains(Prefix("a se ") + kTarget + "r8"));
    EXPECT_TRUE(toRomanian.contains(Prefix("a ") + kTarget + "r9"));
    EXPECT_TRUE(toRomanian.contains(Prefix("a\xBAi ") + kTarget + "r10"));
}

TEST_F(TranslationDocumentTest, TargetsAndPhrasesFollowTheDirectionAndSpelling) {
    AddStandardNames(W());
    // The spellings with î, with â and without diacritics, in the order in which the loop below
    // asks for them.
    W().AddRomanianWord(1, QStringLiteral("cîine"), QStringLiteral("câine"),
                        QStringLiteral("caine"));
    W().AddEnglishWord(1, QStringLiteral("dog"));
    W().AddEnglishWord(2, QStringLiteral("hound"));
    W().AddSense({1, 1, 1, 1, 1, 0, 0});
    W().AddSense({1, 2, 1, 1, 1, 0, 0});
    // The rows put the word at the beginning and at the end of a phrase, repeat two pairs, and
    // include a phrase that is no more than the word itself, which the expected list leaves out.
    W().AddPhrase(QStringLiteral("lucru de câine"), QStringLiteral("dog work"));
    W().AddPhrase(QStringLiteral("câine de pază"), QStringLiteral("watch dog"));
    W().AddPhrase(QStringLiteral("câine de pază"), QStringLiteral("watch dog"));
    W().AddPhrase(QStringLiteral("crenvurşt"), QStringLiteral("hot dog"));
    W().AddPhrase(QStringLiteral("crenvurşt"), QStringLiteral("hot dog"));
    W().AddPhrase(QStringLiteral("dog"), QStringLiteral("only the word"));
    W().AddPhrase(QStringLiteral("câine de vânătoare"), QStringLiteral("hunting hound"));

    for (const auto& [spelling, word] : {std::pair{Spelling::WithI, "cîine"},
                                         {Spelling::WithA, "câine"},
                                         {Spelling::WithoutDiacritics, "caine"}}) {
        const QByteArray doc = *Translate(Language::English, QStringLiteral("dog"), spelling);
        EXPECT_TRUE(doc.contains(kTarget + ToRtfCp1250(QString::fromUtf8(word)))) << word;
    }
    const QByteArray fromEnglish = *Translate(Language::English, QStringLiteral("dog"));
    // English source: ex2 first, duplicates kept, ordered by ex2.
    const auto phrase = [](const char* text, const char* translation) {
        return QByteArray("\\lang1048\\cf6\\f2\\b\\ ") + text +
               "\\cf0\\b0\\lang1048\\cf6\\lang1033\\f2\\ - " + translation + "\\cf0\\b0\\par";
    };
    // Matching the end of the document fixes the whole phrase list: nothing may stand before "dog
    // work" or after the second "watch dog".
    EXPECT_TRUE(fromEnglish.endsWith(" \\par\\par" + phrase("dog work", "lucru de c\xE2ine") +
                                     phrase("hot dog", "crenvur\xBAt") +
                                     phrase("hot dog", "crenvur\xBAt") +
                                     phrase("watch dog", "c\xE2ine de paz\xE3") +
                                     phrase("watch dog", "c\xE2ine de paz\xE3") + " \\par}"));
    // A phrase that only ends with the word.
    EXPECT_TRUE(Translate(Language::English, QStringLiteral("hound"))->contains("hunting hound"));
    // From Romanian the repeated pair is shown once, where English as the source shows it twice.
    // crenvurşt stays out because its Romanian side does not hold câine.
    const QByteArray fromRomanian =
        *Translate(Language::Romanian, QStringLiteral("câine"), Spelling::WithA);
    EXPECT_EQ(fromRomanian.count("watch dog"), 1);  // distinct rows
    EXPECT_TRUE(fromRomanian.contains("lucru de c\xE2ine"));
    EXPECT_FALSE(fromRomanian.contains("crenvur"));
}

// Braces and the backslash are RTF syntax, so each needs a backslash before it: a{b}\c must come
// out as a\{b\}\\c.
TEST_F(TranslationDocumentTest, SpecialCharactersCannotBreakTheDocument) {
    AddStandardNames(W());
    W().AddRomanianWord(1, QStringLiteral("a{b}\\c"), QStringLiteral("x"), QStringLiteral("x"));
    W().AddEnglishWord(1, QStringLiteral("ș}"));
    W().AddSense({1, 1, 1, 1, 1, 0, 0});
    const QByteArray doc = *Translate(Language::Romanian, QStringLiteral("a{"));
    EXPECT_TRUE(doc.contains("\\ a\\{b\\}\\\\c\\cf0"));
    // ș with a comma below is U+0219, 537 in decimal, and is not in code page 1250. It is written
    // as a Unicode escape, with ? for readers that do not know the escape.
    EXPECT_TRUE(doc.contains(QByteArray(kTarget) + "\\u537?\\}\\b"));
}

TEST_F(TranslationDocumentTest, SensesMissingANameOrTargetAndEntriesWithoutSenses) {
    AddStandardNames(W());
    W().AddRomanianWord(1, QStringLiteral("gol"), QString(), QString());
    W().AddRomanianWord(2, QStringLiteral("rar"), QString(), QString());
    W().AddEnglishWord(1, QStringLiteral("rare"));
    W().AddSense({2, 1, 1, 1, 1, 0, 99});  // label 99 has no row: not listed
    W().AddSense({2, 77, 1, 1, 1, 0, 3});  // no such target: empty word, label kept
    const QByteArray doc = *Translate(Language::Romanian, QStringLiteral("rar"));
    EXPECT_FALSE(doc.contains("rare"));
    // A label without a row drops its sense, but a missing target only leaves the word empty, so
    // the target's formatting is followed at once by the label's.
    EXPECT_TRUE(doc.contains(QByteArray(kTarget) + "\\lang1048\\cf2\\i"));
    EXPECT_FALSE(Translate(Language::Romanian, QStringLiteral("gol")));
}

TEST_F(TranslationDocumentTest, AnEmptyListTranslatesToNothing) {
    EXPECT_FALSE(Translate(Language::English, QString()));
}

TEST_F(TranslationDocumentTest, QueryErrorsAreThrown) {
    AddStandardNames(W());
    W().AddRomanianWord(1, QStringLiteral("lup"), QString(), QString());
    // Written as SQL because AddSense takes numbers. The second column holds text that is no
    // identifier, and the failure must reach the caller instead of passing for a word without a
    // document.
    m_fixture.Change("INSERT INTO matrix VALUES ('d', 'not a number', 1, 1, 1, 0, 0)");
    m_db = &m_fixture.Open(Database::Mode::ReadOnly);
    EXPECT_THROW(Translate(Language::Romanian, QStringLiteral("lup")), DatabaseError);
}

// A word's document as each reader gives it: the document, none, or the error thrown.
std::string Outcome(TranslationDocument& document, const WordPositioner& entry,
                    const Languages& languages) {
    // Errors become part of the result, so two readers can be compared even where both fail,
    // message included. "(none)" and "(error)" begin with a parenthesis and a document with a
    // brace, which the next test uses to count documents.
    try {
        const std::optional<QByteArray> doc = document.Build(entry, languages);
        return doc ? doc->toStdString() : "(none)";
    } catch (const DatabaseError& e) {
        return std::string("(error) ") + e.what();
    }
}

// A matrix row as SQL values: the identifiers scrambled as stored, the rest as written.
std::string SenseRow(int romanianId, int englishId, const char* rest) {
    // Only the identifiers are encoded. The other columns go in untouched, which lets a row hold
    // text, blobs and nulls.
    const auto scrambled = [](int id) { return EncodeText(QByteArray::number(id)).toStdString(); };
    return "('" + scrambled(romanianId) + "', '" + scrambled(englishId) + "', " + rest + ")";
}

// The rows try what a join in SQL settles by itself: ids without a name row, ids stored as text,
// real or blob, null names, and ties in the sort order. Names read into memory have to come to the
// same result in each case.
TEST_F(TranslationDocumentTest, SensesWithTheirNamesInMemoryMatchTheJoinedQuery) {
    AddStandardNames(W());
    W().AddType(DictionaryWriter::English, 2, QStringLiteral("Proper names"));
    W().AddPart(DictionaryWriter::English, 2, QStringLiteral("verb"));
    W().AddPart(DictionaryWriter::English, -1, QStringLiteral("minus"));
    W().AddType(DictionaryWriter::English, 0, QStringLiteral("none"));
    // A word's index plus one is its id, to which the rows refer. Id 9 is added further down as
    // iota.
    const char* romanian[] = {"alfa", "beta", "gama", "delta", "epsilon", "zeta", "eta", "theta"};
    for (int id = 1; id <= 8; ++id) {
        const QString word = QString::fromLatin1(romanian[id - 1]);
        W().AddRomanianWord(id, word, word, word);
    }
    for (int id = 1; id <= 9; ++id) W().AddEnglishWord(id, QStringLiteral("e%1").arg(id));
    // Columns after the identifiers: Parte1, Parte2, Tipdictionar, Abreviere1, Abreviere2.
    const std::string rows[] = {
        // alfa: types out of order, ties in type and part in the store's order, repeats.
        SenseRow(1, 4, "1, 1, 2, 0, 0"), SenseRow(1, 3, "1, 1, 1, 0, 3"),
        SenseRow(1, 1, "1, 1, 1, 0, 0"), SenseRow(1, 2, "1, 1, 1, 0, 0"),
        SenseRow(1, 1, "1, 1, 1, 0, 0"), SenseRow(1, 1, "8, 1, 1, 3, 0"),
        SenseRow(1, 5, "1, 2, 1, 0, 0"),
        // beta: ids with no name row, one sense left.
        SenseRow(2, 1, "1, 77, 1, 0, 0"), SenseRow(2, 2, "1, 1, 9, 0, 0"),
        SenseRow(2, 3, "1, 1, 1, 0, 99"), SenseRow(2, 4, "1, 1, 1, 0, 0"),
        // gama: no sense with all its names.
        SenseRow(3, 1, "1, 1, 1, 0, 98"),
        // delta: ids stored as text, real and blob after plain ones.
        SenseRow(4, 1, "1, 1, 1, 0, 0"), SenseRow(4, 2, "1, '1x', 1, 0, 0"),
        SenseRow(4, 4, "1, 1, 1, 0, 3.5"), SenseRow(4, 5, "1, x'31', 1, 0, 0"),
        SenseRow(4, 6, "1, 2, 1, 0, ' 3 '"),
        // epsilon: names that are null, a blob, and too long to read.
        SenseRow(5, 1, "1, 5, 1, 0, 0"), SenseRow(5, 2, "1, 1, 3, 0, 0"),
        SenseRow(5, 3, "1, 1, 1, 0, 7"), SenseRow(5, 4, "1, 1, 4, 0, 0"),
        // zeta: a negative part, type 0, a missing target word.
        SenseRow(6, 1, "1, -1, 0, 0, 0"), SenseRow(6, 77, "1, 1, 1, 0, 3"),
        // eta: an id stored as text, and a null one.
        SenseRow(7, 1, "1, 'one', 1, 0, 0"), SenseRow(7, 2, "1, 1, NULL, 0, 0"),
        // The other direction: a Romanian part with no name row, and the labels' side.
        SenseRow(8, 9, "55, 1, 1, 0, 0"), SenseRow(8, 9, "1, 1, 1, 3, 0"),
        SenseRow(1, 9, "1, 1, 1, 99, 0")};
    std::string sql;
    for (const std::string& row : rows) sql += "INSERT INTO matrix VALUES " + row + ";\n";
    const std::string tooLong(1001, 'x');
    // The epsilon rows point to these names: part 5 is null, type 3 is a blob, and label 7 and
    // type 4 are 1001 characters long.
    sql +=
        "INSERT INTO Parte2 VALUES (5, NULL); INSERT INTO Dtype2 VALUES (3, x'4142');\n"
        "INSERT INTO Abreviere2 VALUES (7, '" +
        tooLong +
        "');\n"
        "INSERT INTO Dtype2 VALUES (4, '" +
        tooLong +
        "');\n"
        // A target identifier that is no number: the document fails either way.
        "INSERT INTO lista1 VALUES (9, 'iota', 'iota', 'iota');\n"
        "INSERT INTO matrix VALUES ('" +
        EncodeText("9").toStdString() + "', 'zz', 1, 1, 1, 0, 0);";
    m_fixture.Change(sql);
    m_db = &m_fixture.Open();

    int documents = 0;
    for (const Language source : {Language::Romanian, Language::English}) {
        const Language target =
            source == Language::Romanian ? Language::English : Language::Romanian;
        const Languages languages{source, target, Spelling::WithI};
        m_list.Rebuild(*m_db, WordListQuery::Build(source, Spelling::WithI, false,
                                                   WordListQuery::Order::Ascending));
        // Used as constructed, this one is the reference to which the other is held.
        TranslationDocument joined(*m_db);
        TranslationDocument fromMemory(*m_db);
        fromMemory.ReadSenseNames();
        for (int id = 1; id <= 9; ++id) {
            const QString word = source == Language::Romanian
                                     ? QString::fromLatin1(id <= 8 ? romanian[id - 1] : "iota")
                                     : QStringLiteral("e%1").arg(id);
            // Both readers take the entry on which the list stands, so a word that is not found
            // has to end the test.
            ASSERT_TRUE(m_list.PositionOnPrefix(word)) << word.toStdString();
            const std::string expected = Outcome(joined, m_list, languages);
            EXPECT_EQ(Outcome(fromMemory, m_list, languages), expected) << word.toStdString();
            // Nine words in each direction make 18 results, of which at least 12 must be
            // documents.
            documents += expected.starts_with("{");
        }
    }
    // Most of the words have a document: the comparison is not between two empty ones.
    EXPECT_GE(documents, 12);
}

}  // namespace
