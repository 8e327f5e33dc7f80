/*
 * Times the program's own windows from an action to the paint that shows its result. Each timing
 * sets up its windows, most of them over a scratch folder that links to the dictionary, then
 * repeats one pattern: note the paint count, start the clock, act, and turn the event loop until
 * the count has risen. Pauses between samples let leftover events run out, so that a late paint
 * isn't taken for the next result. A step that fails throws std::runtime_error, except in the
 * Enter timing, where a word that brings no paint is counted instead.
 */
#include "InProcessTimings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

#include "FixtureDictionary.h"
#include "MainWindowControlsByName.h"
#include "PaintCounter.h"
#include "dictionary/WordCursor.h"
#include "hotkey/HotkeyOwner.h"
#include "hotkey/SettingsWindow.h"
#include "lookup/TranslationDocument.h"
#include "mainwindow/DictionaryPreload.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TranslationPane.h"
#include "mainwindow/WordGrid.h"
#include "platform/EventWait.h"
#include "startup/SplashScreen.h"

namespace InProcessTimings {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point begin) {
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// The first reading starts the pause, the second ends it: no time passes in the splash.
class NoPause : public TickSource {
  public:
    std::uint32_t Now() override { return m_calls++ == 0 ? 0 : SplashScreen::kPauseMs; }

  private:
    int m_calls = 0;
};

// A working folder with the dictionary as vorez.bts and a settings file that puts the pane
// beside the main window, and holds `settings` besides.
class Folder {
  public:
    explicit Folder(const QString& dictionary, const QByteArray& settings = {}) {
        // The link target has to be absolute, since a relative one would be resolved from the
        // temporary folder.
        if (!m_dir.isValid() || !QFile::link(QFileInfo(dictionary).absoluteFilePath(),
                                             Path(QStringLiteral("vorez.bts")))) {
            throw std::runtime_error("cannot make a working folder for " +
                                     dictionary.toStdString());
        }
        QFile ini(Ini());
        if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write velta.ini");
        // The extra settings land after the [Position] keys, so they must open with a section
        // header of their own or they would be read as part of that section.
        ini.write(
            "[SizeT]\nWidth=360\nHeight=240\n[PositionT]\nX=720\nY=40\n"
            "[Size]\nWidth=630\nHeight=419\n[Position]\nX=40\nY=40\n" +
            settings);
    }
    QString Path(const QString& name = QString()) const {
        return name.isEmpty() ? m_dir.path() : QDir(m_dir.path()).filePath(name);
    }
    QString Ini() const { return Path(QStringLiteral("velta.ini")); }

  private:
    QTemporaryDir m_dir;
};

// Runs the event loop until `done`, without sleeping in between; false after `limit`.
bool ProcessUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        // Without a wait flag this returns when nothing is pending, so the loop spins and no
        // wake-up delay enters the samples.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// Lets whatever a step left behind (paints, deferred deletes) run out before the next one.
void Settle(std::chrono::milliseconds time) {
    // The condition is never true, so this runs for the whole time given.
    ProcessUntil([] { return false; }, time);
    // Deletions posted outside a running event loop are not carried out by processEvents alone, so
    // they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<MainWindow> OpenWindow(const Folder& folder) {
    DictionaryPreload preload(folder.Ini(), folder.Path());
    auto window = std::make_unique<MainWindow>(folder.Ini(), folder.Path(), preload);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        throw std::runtime_error("the main window was not shown");
    }
    // Lets the paints of opening pass before a caller starts counting.
    Settle(std::chrono::milliseconds(300));
    return window;
}

}  // namespace

Samples Start(const QString& dictionary, int runs) {
    Samples samples;
    const Folder folder(dictionary);
    for (int run = 0; run < runs; ++run) {
        NoPause ticks;
        std::unique_ptr<MainWindow> mainWindow;
        PaintCounter* panePaints = nullptr;
        {
            const Clock::time_point begin = Clock::now();
            // As the entry does it.
            DictionaryPreload preload(folder.Ini(), folder.Path());
            (new SplashScreen(&ticks, [&preload] { preload.Read(); }))->Run([&] {
                // Run has to call this before it returns, because the settings window below
                // dereferences the main window at once.
                mainWindow = std::make_unique<MainWindow>(folder.Ini(), folder.Path(), preload);
                // Attached before the window is shown, so that the pane's first paint can't be
                // missed.
                panePaints = new PaintCounter(
                    *Named<QTextEdit>(PaneWindow(), "translationText")->viewport());
                mainWindow->show();
            });
            SettingsWindow settingsWindow(*mainWindow);
            mainWindow->SetSettingsWindow(&settingsWindow);
            HotkeyOwner hotkeyOwner;
            settingsWindow.SetHotkeyOwner(&hotkeyOwner);
            if (!ProcessUntil([&] { return panePaints->Count() > 0; }, std::chrono::seconds(10))) {
                throw std::runtime_error("the pane was not painted after start");
            }
            samples.Add(MsSince(begin));
            Settle(std::chrono::milliseconds(100));
        }
        // The settings window and the hotkey owner went with the block above, so the main window
        // they were tied to outlives them. This teardown falls outside the sample.
        mainWindow.reset();
        Settle(std::chrono::milliseconds(100));
    }
    return samples;
}

Samples KeyToListPainted(const QString& dictionary, int keys, Samples& positioned,
                         const QByteArray& settings) {
    const Folder folder(dictionary, settings);
    const std::unique_ptr<MainWindow> window = OpenWindow(folder);
    WordGrid& grid = *MainWindowControlsByName(*window).wordGrid;
    const PaintCounter paints(*grid.viewport());
    // The list moves inside the position timer's handler: the paint that counts comes after that.
    bool moved = false;
    // Paint count when the list moved. Only a higher count proves a repaint with the new position,
    // as a paint between the key and the move still shows the old one.
    int paintsAtMove = 0;
    Clock::time_point begin;
    // Reads the start time set just before each key, so the clock must be started before the key
    // is sent.
    QObject::connect(grid.selectionModel(), &QItemSelectionModel::currentChanged, &grid, [&] {
        moved = true;
        paintsAtMove = paints.Count();
        positioned.Add(MsSince(begin));
    });

    // Each letter moves the list away from its first entry, each Backspace back to it. None
    // is the first letter of the list's first entry.
    const QString first = window->Words().HeadwordAt(0);
    QString letters;
    // Drops the initial of the first entry: if that is "m", ten letters remain and the first key
    // is "c".
    for (const QChar letter : QStringLiteral("mcpsltrvgdn")) {
        if (!first.startsWith(letter, Qt::CaseInsensitive)) letters += letter;
    }
    Samples samples;
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("inputBox"));
    for (int i = 0; i < keys; ++i) {
        // Cleared before the key, or the move of the previous key would satisfy the wait.
        moved = false;
        begin = Clock::now();
        if (i % 2 == 0) {
            // Even turns type a letter and odd ones erase it, so turns 0 and 2 use letters 0 and
            // 1, and the remainder starts the letters over when they run out.
            QTest::keyClick(box, letters[(i / 2) % letters.size()].toLatin1());
        } else {
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        if (!ProcessUntil([&] { return moved && paints.Count() > paintsAtMove; },
                          std::chrono::seconds(2))) {
            throw std::runtime_error("the list did not move and repaint after a key");
        }
        samples.Add(MsSince(begin));
        Settle(std::chrono::milliseconds(5));
    }
    return samples;
}

Samples EnterToPanePainted(const QString& dictionary, int words, int& untranslated) {
    const Folder folder(dictionary);
    const std::unique_ptr<MainWindow> window = OpenWindow(folder);
    QTextEdit& pane = *Named<QTextEdit>(PaneWindow(), "translationText");
    const PaintCounter paints(*pane.viewport());
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("inputBox"));
    const qsizetype count = window->Words().Count();
    if (count == 0) throw std::runtime_error("the dictionary has no words");

    Samples samples;
    untranslated = 0;
    for (int i = 0; i < words; ++i) {
        // Strides through the list to spread the words. The product is widened first, as it would
        // overflow a 32-bit int from i = 271182 on.
        const QString word = window->Words().HeadwordAt((static_cast<qsizetype>(i) * 7919) % count);
        // Typed as a user would leave it: in the box, the list positioned on it.
        box->setText(word);
        QTest::keyClick(box, Qt::Key_End);
        // Waits for the position timer to stop, so that its work doesn't fall inside the time
        // measured for Enter.
        ProcessUntil([&] { return !MainWindowControlsByName(*window).positionTimer->isActive(); },
                     std::chrono::seconds(2));
        Settle(std::chrono::milliseconds(5));

        const int before = paints.Count();
        const Clock::time_point begin = Clock::now();
        QTest::keyClick(box, Qt::Key_Return);
        // A word with no paint within a second adds no sample, so samples and untranslated words
        // together make up the words asked for.
        if (!ProcessUntil([&] { return paints.Count() > before; }, std::chrono::seconds(1))) {
            ++untranslated;
            continue;
        }
        samples.Add(MsSince(begin));
        // A paint alone doesn't tell what was painted, so the text is checked too, after the
        // sample is taken so that the check costs it nothing.
        if (!pane.toPlainText().contains(word)) {
            throw std::runtime_error("the pane does not show " + word.toStdString());
        }
    }
    return samples;
}

namespace {

// The document the window makes for "lup" in a dictionary where it opens 20,000 phrases of
// about a kilobyte each.
QByteArray LongTranslation() {
    FixtureDictionary fixture;
    AddWordWithManyPhrases(fixture.Writer(), 20000);
    Database& db = fixture.Open();
    WordCursor list(db, Language::Romanian, Spelling::WithI);
    list.First();
    if (!list.PositionOnPrefix(QStringLiteral("lup"))) throw std::runtime_error("no lup");
    TranslationDocument document(db);
    const std::optional<QByteArray> rtf = document.Build(list, Languages());
    if (!rtf) throw std::runtime_error("lup has no translation");
    // Returned by value, so the bytes outlive the fixture and its database, which end here.
    return *rtf;
}

}  // namespace

Samples LongTranslationToPanePainted(int runs) {
    // Made once, before any clock starts, so the samples hold the loading and painting but not the
    // building of the document.
    const QByteArray rtf = LongTranslation();
    std::printf("a translation of %.1f MB\n", static_cast<double>(rtf.size()) / 1e6);
    const QTemporaryDir folder;
    TranslationPane pane(QDir(folder.path()).filePath(QStringLiteral("velta.ini")));
    pane.show();
    if (!QTest::qWaitForWindowExposed(&pane)) throw std::runtime_error("the pane was not shown");
    QTextEdit& text = *Named<QTextEdit>(pane, "translationText");
    const PaintCounter paints(*text.viewport());
    Samples samples;
    for (int run = 0; run < runs; ++run) {
        // Swaps the long text for a tiny one outside the measured time, so each run starts from
        // the same small document. Its paint has to be over before the count is read, or it would
        // pass for that of the long text.
        pane.LoadDocument(QByteArray("{\\rtf1 x\\par}"));
        Settle(std::chrono::milliseconds(100));
        const int before = paints.Count();
        const Clock::time_point begin = Clock::now();
        pane.LoadDocument(rtf);
        if (!ProcessUntil([&] { return paints.Count() > before; }, std::chrono::seconds(60))) {
            throw std::runtime_error("the pane did not paint the long translation");
        }
        samples.Add(MsSince(begin));
    }
    return samples;
}

}  // namespace InProcessTimings
