#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "GeneratedDictionary.h"
#include "dictionary/IdentifierScrambling.h"
#include "dictionary/WordList.h"
#include "lookup/DiacriticSuggestions.h"
#include "lookup/LookupSession.h"
#include "lookup/NearestHeadwords.h"
#include "lookup/TranslationDocument.h"
#include "text/Collation.h"
#include "text/PlainSpelling.h"

namespace {

using WordListQuery::Order;

const WordListQuery::Text kRomanianList =
    WordListQuery::Build(Language::Romanian, Spelling::WithI, false, Order::Ascending);

// The size is part of the file name, so a file made for 200000 words is not reused for 1000000.
GeneratedDictionary WordsOnly(int size) {
    return GenerateDictionary(
        QDir::temp().filePath(QStringLiteral("velta-bench-list-%1.bts").arg(size)), size, false);
}

// A generated dictionary of `size` headwords with its Romanian list read.
struct ListedWords {
    explicit ListedWords(int size)
        : dictionary(WordsOnly(size)), db(dictionary.path, Database::Mode::ReadOnly, QString()) {
        list.Rebuild(db, kRomanianList);
    }

    GeneratedDictionary dictionary;
    Database db;
    WordList list;
};

void BM_PositionOnPrefix(benchmark::State& state) {
    ListedWords words(static_cast<int>(state.range(0)));
    auto& [dictionary, db, list] = words;
    std::size_t next = 0;
    for (auto _ : state) {
        const QString& key = dictionary.sampleWords[next++ % dictionary.sampleWords.size()];
        benchmark::DoNotOptimize(list.PositionOnPrefix(key.left(1 + next % key.size())));
    }
}
BENCHMARK(BM_PositionOnPrefix)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_RebuildWordList(benchmark::State& state) {
    const GeneratedDictionary dictionary = WordsOnly(static_cast<int>(state.range(0)));
    Database db(dictionary.path, Database::Mode::ReadOnly, QString());
    WordList list;
    // The same list is refilled each time, so passes after the first start from a full list.
    for (auto _ : state) list.Rebuild(db, kRomanianList);
    state.counters["entries"] = static_cast<double>(list.Count());
}
BENCHMARK(BM_RebuildWordList)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Resident bytes of this process.
std::size_t Resident() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// What the first suggestion of a process (or of a list rebuilt) costs: the trie of the
// list's letters, with the memory it takes.
void BM_BuildNearestHeadwords(benchmark::State& state) {
    ListedWords words(static_cast<int>(state.range(0)));
    auto& [dictionary, db, list] = words;
    std::size_t memory = 0;
    for (auto _ : state) {
        const std::size_t before = Resident();
        const NearestHeadwords nearest(list);
        memory = std::max(memory, Resident() - before);
        benchmark::DoNotOptimize(&nearest);
    }
    state.counters["resident_MB"] = static_cast<double>(memory) / 1e6;
}
BENCHMARK(BM_BuildNearestHeadwords)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The suggestion line's work for one key typed: the text so far, without diacritics.
void BM_DiacriticSuggestions(benchmark::State& state) {
    ListedWords words(static_cast<int>(state.range(0)));
    auto& [dictionary, db, list] = words;
    DiacriticSuggestions suggestions(db);
    const int shortest = static_cast<int>(state.range(1));
    QStringList typed;  // every prefix of the sample words, as they are typed
    for (const QString& word : dictionary.sampleWords) {
        const QString plain = WithoutDiacritics(word);
        for (qsizetype length = shortest; length <= plain.size(); ++length) {
            typed.append(plain.left(length));
        }
    }
    std::size_t next = 0;
    std::size_t offered = 0;
    for (auto _ : state) offered += suggestions.For(list, typed[next++ % typed.size()]).size();
    state.counters["offered"] =
        benchmark::Counter(static_cast<double>(offered), benchmark::Counter::kAvgIterations);
}
// Every prefix, and those of three letters or more (longer texts try more spellings).
BENCHMARK(BM_DiacriticSuggestions)
    ->Args({1000000, 1})
    ->Args({1000000, 3})
    ->Unit(benchmark::kMicrosecond);

// An entry with five senses and as many phrases as can be found (up to three),
// as a typical lookup translates.
QString TypicalEntry(Database& db) {
    // Grouping compares the stored, scrambled ids as they are; they are decoded only to find the
    // headword. A group of five rows is one entry with five senses.
    Statement senses = db.Prepare(
        "select Directie1 from matrix group by Directie1 having count(*) = 5 limit 2000");
    Statement headword = db.Prepare("select cuvint from lista1 where Id = ?1");
    // Counts phrases that begin with the word and a space or end with a space and the word: for
    // casă, "casă de ..." and "cu casă". The second test compares the last length + 1 characters.
    // Both compute on ex1, so each candidate costs a pass over the table, and the search stops at
    // three phrases.
    Statement phrases = db.Prepare(
        "select count(*) from express where substr(ex1, 1, length(?1) + 1) = ?1 || ' '"
        " or substr(ex1, -length(?1) - 1) = ' ' || ?1");
    QString best;
    // Below zero, so that the first entry found is taken even if it has no phrases.
    std::int64_t bestPhrases = -1;
    while (senses.Step() && bestPhrases < 3) {
        const std::string_view scrambled = senses.ColumnUtf8(0);
        // The view does not own its bytes; QByteArray copies them before decoding.
        const QByteArray id =
            DecodeText(QByteArray(scrambled.data(), static_cast<qsizetype>(scrambled.size())));
        if (!headword.Reset().Bind(1, std::int64_t{id.toLongLong()}).Step()) continue;
        const QString word = headword.ColumnText(0);
        // count(*) without grouping yields one row even when nothing matches, so the result of
        // Step needs no test.
        phrases.Reset().Bind(1, word).Step();
        if (phrases.ColumnInt(0) > bestPhrases) {
            best = word;
            bestPhrases = phrases.ColumnInt(0);
        }
    }
    return best;
}

// The typical entry's document, alone or as a caller building many documents
// builds it (the phrase keys and the sense names read once, before the first).
void Translate(benchmark::State& state, bool amongMany) {
    const GeneratedDictionary dictionary = TranslationDictionary();
    Database db(dictionary.path, Database::Mode::ReadOnly, QString());
    WordList list;
    list.Rebuild(db, kRomanianList);
    const QString entry = TypicalEntry(db);
    list.PositionOnPrefix(entry);
    TranslationDocument document(db);
    if (amongMany) {
        document.ReadPhraseKeys();
        document.ReadSenseNames();
    }
    Languages languages;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = document.Build(list, languages).value_or(QByteArray()).size();
    }
    state.SetLabel(entry.toStdString());
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Translate(benchmark::State& state) { Translate(state, false); }
BENCHMARK(BM_Translate)->Unit(benchmark::kMicrosecond);

void BM_TranslateAmongMany(benchmark::State& state) { Translate(state, true); }
BENCHMARK(BM_TranslateAmongMany)->Unit(benchmark::kMicrosecond);

// What the window does for a text typed and Enter, on the dictionary to translate with and
// on a million headwords: headwords as listed, typed without diacritics, and inflected.
void Understand(benchmark::State& state, const GeneratedDictionary& dictionary) {
    Database db(dictionary.path, Database::Mode::ReadOnly, QString());
    LookupSession session;
    session.Open(db, LookupSession::ListKind::Held, Languages());
    session.List().Rebuild(db, kRomanianList);
    QStringList texts;
    for (const QString& word : dictionary.sampleWords) {
        texts.append(word);
        texts.append(WithoutDiacritics(word));
    }
    texts.append(QStringLiteral("caselor"));
    std::size_t next = 0;
    std::size_t understood = 0;
    for (auto _ : state) {
        const LookupAnswer answer = session.Understand(texts[next++ % texts.size()]);
        understood += answer.Plausible() ? 1 : 0;
    }
    state.counters["plausible"] = static_cast<double>(understood) / static_cast<double>(next);
}

void BM_UnderstandMatching(benchmark::State& state) { Understand(state, TranslationDictionary()); }
BENCHMARK(BM_UnderstandMatching)->Unit(benchmark::kMicrosecond);

void BM_UnderstandMatchingAtMillion(benchmark::State& state) {
    Understand(state, WordsOnly(1000000));
}
BENCHMARK(BM_UnderstandMatchingAtMillion)->Unit(benchmark::kMicrosecond);

// A headword with one slip of each kind: nothing matches, the nearest are offered.
void BM_SuggestAtMillion(benchmark::State& state) {
    const GeneratedDictionary dictionary = WordsOnly(1000000);
    Database db(dictionary.path, Database::Mode::ReadOnly, QString());
    LookupSession session;
    session.Open(db, LookupSession::ListKind::Held, Languages());
    session.List().Rebuild(db, kRomanianList);
    QStringList slips;
    for (const QString& word : dictionary.sampleWords) {
        if (word.size() < 4) continue;
        QString swapped = word;
        std::swap(swapped[1], swapped[2]);
        slips << word.left(2) + word.mid(3) << word.left(2) + u'x' + word.mid(2) << swapped;
    }
    // The trie of the list is built on the first suggestion: BM_BuildNearestHeadwords.
    session.Understand(slips.front());
    std::size_t next = 0;
    std::size_t offered = 0;
    for (auto _ : state) {
        offered += session.Understand(slips[next++ % slips.size()]).suggestions.isEmpty() ? 0 : 1;
    }
    state.counters["offered"] = static_cast<double>(offered) / static_cast<double>(next);
}
BENCHMARK(BM_SuggestAtMillion)->Unit(benchmark::kMillisecond);

// Romanian-like headwords, some capitalised, some with diacritics: what the
// index builds of the collated columns sort.
std::vector<std::string> CollatedWords(std::size_t count) {
    static const char* const kOnsets[] = {"b", "c",  "d",  "f",  "g",  "l", "m",  "n",  "p",
                                          "r", "s",  "t",  "v",  "z",  "ș", "ț",  "ch", "gh",
                                          "B", "Câ", "St", "tr", "br", "Ș", "cr", "Ță"};
    static const char* const kVowels[] = {"a", "e", "i", "o", "u", "ea", "ie", "ă", "â", "î", "oa"};
    std::mt19937 random(15);
    std::vector<std::string> words(count);
    for (std::string& word : words) {
        for (int syllables = 2 + static_cast<int>(random() % 3); syllables > 0; --syllables) {
            word += kOnsets[random() % std::size(kOnsets)];
            word += kVowels[random() % std::size(kVowels)];
        }
    }
    return words;
}

void BM_SortByCollation(benchmark::State& state) {
    const std::vector<std::string> words = CollatedWords(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string_view> sorted(words.begin(), words.end());
        std::sort(sorted.begin(), sorted.end(), [](std::string_view a, std::string_view b) {
            return Collation::Compare(a, b) < 0;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(BM_SortByCollation)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
