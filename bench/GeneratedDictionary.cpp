/*
 * Builds a repeatable fake dictionary on disk for benchmarks and hands back its path with 200 of
 * its headwords. The headwords come from a fixed seed and are made again on each call, so the
 * samples fit a file kept from an earlier run. A missing or unreadable file is written under a
 * temporary name and renamed once complete. A real dictionary named in the environment takes the
 * place of the generated one.
 */
#include "GeneratedDictionary.h"

#include <QDir>
#include <QFile>
#include <random>
#include <utility>

#include "dictionary/DatabaseError.h"
#include "dictionary/DictionaryWriter.h"
#include "text/PlainSpelling.h"

namespace {

// A file left by a build with another table layout is made again, not measured or refused.
bool OpensAsDictionary(const QString& path) {
    if (!QFile::exists(path)) return false;
    try {
        Database db(path, Database::Mode::ReadOnly, QString());
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

// Joins two to four random syllables. Equal words can come out, as nothing here checks for
// repeats.
QString Word(std::mt19937& random) {
    static const QStringList syllables = {
        QStringLiteral("ca"),  QStringLiteral("să"), QStringLiteral("lu"), QStringLiteral("pâ"),
        QStringLiteral("ine"), QStringLiteral("ma"), QStringLiteral("şi"), QStringLiteral("ţa"),
        QStringLiteral("ro"),  QStringLiteral("bu"), QStringLiteral("te"), QStringLiteral("dor"),
        QStringLiteral("în"),  QStringLiteral("ve"), QStringLiteral("ga"), QStringLiteral("ni"),
        QStringLiteral("zo"),  QStringLiteral("pe"), QStringLiteral("fă"), QStringLiteral("ul")};
    std::uniform_int_distribution<int> count(2, 4);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(syllables.size()) - 1);
    QString word;
    for (int i = count(random); i > 0; --i) word += syllables[pick(random)];
    return word;
}

}  // namespace

GeneratedDictionary GenerateDictionary(const QString& path, int romanianWords, bool withSenses) {
    GeneratedDictionary result{path, {}};
    std::mt19937 random(42);
    QStringList words;
    for (int i = 0; i < romanianWords; ++i) words.append(Word(random) + QString::number(i % 97));
    // Set before the samples are taken and before any row is written, so list, samples and file
    // agree. The count must be above zero, for this index and for the remainders below.
    words[romanianWords / 2] = QStringLiteral("casă");
    // The stride scatters the samples: with 28000 words, sample 1 is index 7919 and sample 4 is
    // 31676 % 28000 = 3676.
    for (int i = 0; i < 200; ++i) result.sampleWords.append(words[(i * 7919) % romanianWords]);
    // A file that opens is kept whatever its size or senses, so each path must stand for one pair
    // of arguments.
    if (OpensAsDictionary(path)) return result;
    QFile::remove(path);

    const QString temporary = path + QStringLiteral(".part");
    QFile::remove(temporary);
    {
        // The inner block destroys writer and database before the file is renamed.
        Database db(temporary, Database::Mode::Create, QString());
        DictionaryWriter writer(db);
        for (auto language : {DictionaryWriter::Romanian, DictionaryWriter::English}) {
            writer.AddPart(language, 0, QString());
            writer.AddLabel(language, 0, QString());
            writer.AddPart(language, 1, QStringLiteral("noun"));
            writer.AddPart(language, 2, QStringLiteral("verb"));
            writer.AddLabel(language, 1, QStringLiteral("m"));
            for (int type = 1; type <= 4; ++type)
                writer.AddType(language, type, QStringLiteral("Dict %1").arg(type));
        }
        std::int64_t english = 0;
        for (int i = 0; i < romanianWords; ++i) {
            const QString& word = words[i];
            writer.AddRomanianWord(i + 1, word, word, WithoutDiacritics(word));
            if (!withSenses) continue;
            for (int sense = 0; sense < 5; ++sense) {
                // Runs on across headwords: word index i gets English ids 5i + 1 to 5i + 5.
                ++english;
                writer.AddEnglishWord(english, QStringLiteral("en%1").arg(english));
                writer.AddSense(
                    {i + 1, english, 1 + sense % 2, 1 + sense % 2, 1 + sense / 2, sense % 2, 0});
            }
            if (i % 3 == 0) {
                // The remainder pairs the last headword with the first.
                writer.AddPhrase(word + QStringLiteral(" de ") + words[(i + 1) % romanianWords],
                                 QStringLiteral("phrase"));
                writer.AddPhrase(QStringLiteral("cu ") + word, QStringLiteral("with"));
            }
        }
        // The 4 is the length of "elor": putting "ă" in its place turns "caselor" into "casă", the
        // entry planted above.
        writer.AddRule(DictionaryWriter::Romanian, QStringLiteral("r"), QStringLiteral("elor"), 4,
                       QStringLiteral("ă"));
        writer.AddRule(DictionaryWriter::Romanian, QStringLiteral("r"), QStringLiteral("lor"), 3,
                       QString());
        writer.Finish();
    }
    QFile::rename(temporary, path);
    return result;
}

GeneratedDictionary TranslationDictionary() {
    const QByteArray real = qgetenv("VELTA_BENCH_DICTIONARY");
    if (!real.isEmpty()) return {QString::fromLocal8Bit(real), {}};
    return GenerateDictionary(QDir::temp().filePath(QStringLiteral("velta-bench-full.bts")), 28000,
                              true);
}
