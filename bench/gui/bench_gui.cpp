// Speed and memory of the desktop program on a real X server (run it under
// scripts/with-display). Prints the median of repeated runs of each measurement:
//   start to the first translation shown, out of process and in process;
//   resident memory after start;
//   a key typed to the word list repainted, on a 200,000-entry list;
//   Enter to the translation painted in the pane;
//   a 20,000-phrase translation (about 20 MB) loaded to the pane painted.
// With `--scale FILE` (a dictionary of 1,000,000 English headwords, bench/mkdict-scale's) it
// measures only the start on it, the English list shown: start to the main window on screen
// and the private heap after start; and a key typed to the list repainted.
// Translation and start use VELTA_BENCH_DICTIONARY (the full dictionary) when it is set,
// otherwise a generated dictionary of the full one's size.
#include <QDir>
#include <cstdio>
#include <cstring>
#include <exception>

#include "../GeneratedDictionary.h"
#include "InProcessTimings.h"
#include "ProgramStart.h"
#include "startup/SplashScreen.h"
#include "startup/VeltaApplication.h"

namespace {

struct Runs {
    int start = 7;
    int key = 200;
    int enter = 100;
    QString scale;
};

Runs ParseRuns(int argc, char** argv) {
    Runs runs;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--scale") == 0) runs.scale = QString::fromLocal8Bit(argv[i + 1]);
        const int value = std::atoi(argv[i + 1]);
        if (value <= 0) continue;
        if (std::strcmp(argv[i], "--start-runs") == 0) runs.start = value;
        if (std::strcmp(argv[i], "--key-runs") == 0) runs.key = value;
        if (std::strcmp(argv[i], "--enter-runs") == 0) runs.enter = value;
    }
    return runs;
}

void Report(const char* what, const Samples& samples, const char* unit, const char* target) {
    std::printf("%s: median %.2f %s (min %.2f, max %.2f, %d runs; target %s)\n", what,
                samples.Median(), unit, samples.Min(), samples.Max(), samples.Count(), target);
    std::fflush(stdout);
}

void ReportKeyToList(const char* what, const QString& dictionary, int keys,
                     const QByteArray& settings = {}) {
    Samples positioned;
    Report(what, InProcessTimings::KeyToListPainted(dictionary, keys, positioned, settings), "ms",
           "< 5 ms");
    Report("  of which key typed to the list positioned", positioned, "ms", "none");
}

// The English list: the large dictionary's headwords are English.
constexpr char kEnglishSource[] = "[lang]\nlimba=2\ntranlang=1\n";

void MeasureAtScale(const QString& dictionary, const Runs& runs) {
    std::printf("start on %s, English headwords listed\n", qPrintable(dictionary));
    ProgramStart program(QStringLiteral(VELTA_PROGRAM), dictionary, kEnglishSource,
                         QStringLiteral("VELTA (Direction: English - Romanian)"));
    Samples mainWindow;
    Samples translation;
    Samples heap;
    Samples resident;
    for (int run = 0; run < runs.start; ++run) {
        const ProgramStart::Result result = program.Run();
        mainWindow.Add(result.mainWindowMs - SplashScreen::kPauseMs);
        translation.Add(result.startMs - SplashScreen::kPauseMs);
        heap.Add(result.privateHeapMb);
        resident.Add(result.residentMb);
    }
    Report("start to the main window on screen, minus the 3000 ms pause, 1,000,000 headwords",
           mainWindow, "ms", "<= 200 ms");
    Report("  and to the first translation on screen", translation, "ms", "none");
    Report("private heap after start, 1,000,000 headwords", heap, "MB", "<= 30 MB");
    Report("resident memory after start, 1,000,000 headwords", resident, "MB", "none");
    ReportKeyToList("key typed to the list repositioned and repainted, 1,000,000 entries",
                    dictionary, runs.key, kEnglishSource);
}

}  // namespace

int main(int argc, char** argv) {
    VeltaApplication app(argc, argv);
    const Runs runs = ParseRuns(argc, argv);
    try {
        if (!runs.scale.isEmpty()) {
            MeasureAtScale(runs.scale, runs);
            return 0;
        }
        const GeneratedDictionary full = TranslationDictionary();
        const GeneratedDictionary large = GenerateDictionary(
            QDir::temp().filePath(QStringLiteral("velta-bench-words-200000.bts")), 200000, false);
        std::printf("start and translation on %s\n", qPrintable(full.path));

        Samples splash;
        Samples start;
        Samples resident;
        ProgramStart program(QStringLiteral(VELTA_PROGRAM), full.path);
        for (int run = 0; run < runs.start; ++run) {
            const ProgramStart::Result result = program.Run();
            splash.Add(result.splashMs);
            start.Add(result.startMs - SplashScreen::kPauseMs);
            resident.Add(result.residentMb);
        }
        Report("start to the first translation on screen, minus the 3000 ms pause", start, "ms",
               "< 100 ms");
        Report("  of which exec to the splash on screen", splash, "ms", "none");
        Report("start to the first translation painted, in process, no pause",
               InProcessTimings::Start(full.path, runs.start), "ms", "< 100 ms");
        Report("resident memory after start", resident, "MB", "< 60 MB");
        ReportKeyToList("key typed to the list repositioned and repainted, 200,000 entries",
                        large.path, runs.key);
        int untranslated = 0;
        Report("Enter to the translation painted in the pane",
               InProcessTimings::EnterToPanePainted(full.path, runs.enter, untranslated), "ms",
               "< 10 ms");
        if (untranslated > 0) {
            std::printf("(%d of %d words had no translation to show)\n", untranslated, runs.enter);
        }
        Report("a 20,000-phrase translation loaded to the pane painted",
               InProcessTimings::LongTranslationToPanePainted(5), "ms", "<= 1000 ms");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_gui: %s\n", error.what());
        return 1;
    }
    return 0;
}
