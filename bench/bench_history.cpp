// The cost of recording a lookup in the history, and the heap that a full history and a
// thousand favourites take once read.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDir>
#include <QTemporaryDir>

#include "history/Favourites.h"
#include "history/History.h"
#include "history/StudyDatabase.h"

namespace {

// On the disk the build is on, not in a memory file system: writes cost what they cost there.
QTemporaryDir& Folder() {
    static QTemporaryDir folder(QDir::current().filePath(QStringLiteral("bench-history-XXXXXX")));
    return folder;
}

std::unique_ptr<StudyDatabase> FullFile(const QString& name) {
    auto file = StudyDatabase::Open(Folder().filePath(name), nullptr);
    History history(file->Db(), 10000);
    file->Db().Execute("BEGIN");
    for (int i = 0; i < 10000; ++i) {
        history.Record(QStringLiteral("word%1").arg(i), QStringLiteral("word%1").arg(i),
                       QStringLiteral("ro-en"), i);
    }
    file->Db().Execute("COMMIT");
    return file;
}

// A new word into a full history: the insert, the trim of the oldest, the commit.
void RecordNewWord(benchmark::State& state) {
    auto file = FullFile(QStringLiteral("new.db"));
    History history(file->Db(), 10000);
    int i = 0;
    for (auto _ : state) {
        ++i;
        history.Record(QStringLiteral("casă%1").arg(i), QStringLiteral("casă%1").arg(i),
                       QStringLiteral("ro-en"), i);
    }
}
BENCHMARK(RecordNewWord)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// A word asked again: moved to the top.
void RecordRepeat(benchmark::State& state) {
    auto file = FullFile(QStringLiteral("repeat.db"));
    History history(file->Db(), 10000);
    int i = 0;
    for (auto _ : state) {
        const QString word = QStringLiteral("word%1").arg(++i % 10000);
        history.Record(word, word, QStringLiteral("ro-en"), i);
    }
}
BENCHMARK(RecordRepeat)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// 10,000 history words and 1,000 favourites opened and read as the window reads them.
void HeapOfAFullHistory(benchmark::State& state) {
    { FullFile(QStringLiteral("heap.db")); }
    {
        auto file = StudyDatabase::Open(Folder().filePath(QStringLiteral("heap.db")), nullptr);
        Favourites favourites(file->Db());
        for (int i = 0; i < 1000; ++i) {
            favourites.Toggle(QStringLiteral("word%1").arg(i), QStringLiteral("ro-en"), i);
        }
    }
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        auto file = StudyDatabase::Open(Folder().filePath(QStringLiteral("heap.db")), nullptr);
        History history(file->Db(), 10000);
        Favourites favourites(file->Db());
        const auto words = history.Words();
        const auto starred = favourites.Words();
        benchmark::DoNotOptimize(words.data());
        benchmark::DoNotOptimize(starred.data());
        state.counters["heap_MB"] = double(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
    }
}
BENCHMARK(HeapOfAFullHistory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
