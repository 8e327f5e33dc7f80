/*
 * Checks that a dictionary file with an earlier table and index layout answers lookups exactly
 * like a current one. Fill writes the same rows into two fixtures, and kEarlierLayout then
 * rebuilds the indexes and the matrix table of the second. Lookups resolves a set of words in both
 * directions and three spellings and collects the documents, and the two collections have to be
 * equal.
 */
#include <gtest/gtest.h>

#include "FixtureDictionary.h"
#include "dictionary/WordCursor.h"
#include "lookup/TranslationDocument.h"
#include "lookup/WordFormResolution.h"

namespace {

// What files written before the identifiers were compared as bytes, and before
// their indexes listed the senses in order, hold instead.
constexpr char kEarlierLayout[] = R"sql(
DROP INDEX lista1_cuvint; CREATE INDEX lista1_cuvint ON lista1 (cuvint, Id);
DROP INDEX lista1_cuvinta; CREATE INDEX lista1_cuvinta ON lista1 (cuvinta, Id);
DROP INDEX lista1_cuvintd; CREATE INDEX lista1_cuvintd ON lista1 (cuvintd, Id);
DROP INDEX lista2_cuvint; CREATE INDEX lista2_cuvint ON lista2 (cuvint, Id);
DROP INDEX matrix_directie1; DROP INDEX matrix_directie2;
ALTER TABLE matrix RENAME TO senses;
CREATE TABLE matrix (Directie1 TEXT COLLATE ro, Directie2 TEXT COLLATE ro, Parte1 INTEGER,
                     Parte2 INTEGER, Tipdictionar INTEGER, Abreviere1 INTEGER,
                     Abreviere2 INTEGER);
INSERT INTO matrix SELECT * FROM senses ORDER BY rowid;
DROP TABLE senses;
CREATE INDEX matrix_directie1 ON matrix (Directie1);
CREATE INDEX matrix_directie2 ON matrix (Directie2);
)sql";

// Called once for each fixture, so it has to write the same rows each time: the layout must be the
// only difference between the two files.
void Fill(DictionaryWriter& writer) {
    AddStandardNames(writer);
    writer.AddType(DictionaryWriter::Romanian, 2, QStringLiteral("Nume"));
    writer.AddType(DictionaryWriter::English, 2, QStringLiteral("Names"));
    writer.AddPart(DictionaryWriter::Romanian, 2, QStringLiteral("verb"));
    writer.AddPart(DictionaryWriter::English, 2, QStringLiteral("verb"));
    // "casă" and "Casa", or "home" and "Home", differ only in case or diacritics, so such near
    // neighbours must also come back alike from both files.
    const char16_t* romanian[] = {u"casă", u"Casa", u"câine", u"merge", u"casă mare"};
    const char16_t* english[] = {u"house", u"home", u"dog", u"go", u"Home", u"walk"};
    // The bounds 5 and 6 repeat the array lengths and have to change with them. The ids start at 1
    // and are what the senses below refer to: {4, 6, ...} joins "merge" to "walk".
    for (int i = 0; i < 5; ++i) {
        const QString word = QString::fromUtf16(romanian[i]);
        writer.AddRomanianWord(i + 1, word, word, word);
    }
    for (int i = 0; i < 6; ++i) writer.AddEnglishWord(i + 1, QString::fromUtf16(english[i]));
    // Senses in several types and parts, out of order, with ties and repeats.
    for (const DictionaryWriter::Sense& sense :
         std::initializer_list<DictionaryWriter::Sense>{{1, 2, 1, 1, 2, 0, 0},
                                                        {1, 1, 1, 1, 1, 0, 3},
                                                        {2, 2, 1, 1, 1, 0, 0},
                                                        {1, 5, 1, 1, 1, 3, 0},
                                                        {1, 2, 2, 1, 2, 0, 0},
                                                        {3, 3, 1, 1, 1, 0, 0},
                                                        {4, 4, 2, 2, 1, 0, 0},
                                                        {4, 6, 2, 2, 1, 0, 0},
                                                        {4, 4, 2, 2, 1, 3, 0},
                                                        {5, 1, 1, 1, 1, 0, 0}}) {
        writer.AddSense(sense);
    }
    // These two phrases differ only in case, on both sides, which makes their order and their
    // survival part of the comparison.
    writer.AddPhrase(QStringLiteral("casă mare"), QStringLiteral("big house"));
    writer.AddPhrase(QStringLiteral("Casă mare"), QStringLiteral("Big house"));
    writer.AddPhrase(QStringLiteral("la casă"), QStringLiteral("home"));
}

// Every headword and a few other words looked up both ways in every spelling,
// as velta-lookup does.
QByteArrayList Lookups(Database& db) {
    QByteArrayList documents;
    SuffixRules rules(db);
    TranslationDocument document(db);
    for (const Language source : {Language::Romanian, Language::English}) {
        const Language target =
            source == Language::Romanian ? Language::English : Language::Romanian;
        for (const Spelling spelling :
             {Spelling::WithI, Spelling::WithA, Spelling::WithoutDiacritics}) {
            // The spelling is varied for English sources too, because it also decides how the
            // Romanian targets are written.
            const Languages languages{source, target, spelling};
            WordCursor list(db, source, spelling);
            for (const char16_t* word : {u"casă", u"casa", u"CASĂ", u"câine", u"merge", u"home",
                                         u"house", u"go", u"walk", u"x", u"casă m"}) {
                // Every word starts from the first row. One that matches nothing, such as "x",
                // leaves the list where it stands, and would otherwise depend on the word before
                // it.
                list.First();
                ResolveWordForm(rules, list, QString::fromUtf16(word), source, [&] {
                    // The headword goes in front so that a different landing row shows even where
                    // both files give "none".
                    documents.append(list.CurrentHeadword().toUtf8() + ": " +
                                     document.Build(list, languages).value_or("none"));
                });
            }
        }
    }
    return documents;
}

TEST(FileLayout, FilesInTheEarlierLayoutReadTheSame) {
    FixtureDictionary current;
    Fill(current.Writer());
    FixtureDictionary earlier;
    Fill(earlier.Writer());
    // The file has to be complete before a second connection changes it through its path.
    earlier.Finish();
    // This Database is a temporary that ends with the statement, so it has let go of the file
    // before Open reads it below.
    Database(earlier.Path(), Database::Mode::Create, QString()).Execute(kEarlierLayout);

    const QByteArrayList expected = Lookups(current.Open());
    EXPECT_EQ(Lookups(earlier.Open()), expected);
    // Two runs that found nothing would agree as well, so this makes sure that real documents with
    // phrases were compared.
    EXPECT_TRUE(expected.join().contains("Big house"));
}

}  // namespace
