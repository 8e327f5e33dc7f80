// Random user actions on the real windows with the full dictionary: no crash, no sanitizer
// report, no error box, and memory that settles once the caches have filled.
// VELTA_MONKEY_SEED repeats a run; VELTA_MONKEY_ACTIONS changes its length.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <random>

#include "MainWindowControlsByName.h"
#include "hotkey/SettingsWindow.h"
#include "mainwindow/DictionaryPreload.h"
#include "mainwindow/InfoWindow.h"
#include "mainwindow/InputBox.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/WordGrid.h"
#include "startup/VeltaApplication.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// The sanitizer runtime has it; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// The last actions, printed when the run fails or a sanitizer ends it.
std::deque<std::string> g_recent;

// It has two callers: the sanitizer's death callback and the guard in randomActions. An action
// enters the list once its run has returned, so the last line is the last action that came back,
// even when the trouble began in the next one.
void PrintRecent() {
    std::fprintf(stderr, "The last %zu actions, oldest first:\n", g_recent.size());
    for (const std::string& action : g_recent) std::fprintf(stderr, "  %s\n", action.c_str());
}

// The kernel's line looks like "VmRSS:", blanks, "123456 kB". Dropping the six characters of the
// label, trimming and taking the part before the next blank leaves 123456. The result is -1 when
// the file cannot be opened or holds no such line.
long ResidentKilobytes() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// The memory that must settle. Without a sanitizer it is the resident memory. Under
// AddressSanitizer the resident memory also holds the sanitizer's own records (a stack trace
// per allocation site, shadow of every heap page ever used, its quarantine of freed blocks),
// which grow for the whole run whatever the program does; there the count is the heap the
// program holds, as the sanitizer's allocator reports it.
// Caches fill during the first half of the run (statements, fonts, glyphs, pixmaps); from then
// on the count may only wander by the slack, whereas a leak of a few hundred bytes an action
// grows past it. Leaks at exit are LeakSanitizer's.
struct Memory {
#if defined(__SANITIZE_ADDRESS__)
    static constexpr const char* kWhat = "heap in use";
    // The default run has 10000 actions in its second half, so 1024 kB allows a steady growth of
    // about 105 bytes an action.
    static constexpr long kSlackKilobytes = 1024;
#else
    static constexpr const char* kWhat = "resident memory";
    // Resident memory moves in whole pages and keeps memory the allocator holds back after a free,
    // so the slack is wider: about 419 bytes an action over 10000 actions.
    static constexpr long kSlackKilobytes = 4096;
#endif
    static long Kilobytes() {
#if defined(__SANITIZE_ADDRESS__)
        return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
        return ResidentKilobytes();
#endif
    }
};

// Presses OK on every message box as soon as it is up, and keeps what each said.
class BoxCloser : public QObject {
  public:
    // A modal box runs its own event loop inside the call that opened it, so the action waits
    // there. The timer fires in that inner loop too, and ending the box from it lets the action
    // return.
    BoxCloser() {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // The cast gives null both when nothing is modal and when the modal widget is some
            // other dialog, which is then left open. With boxes stacked on each other, each tick
            // ends the active one.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            (box->icon() == QMessageBox::Critical ? errors : messages).append(box->text());
            box->done(QMessageBox::Ok);
        });
        m_timer.start(2);
    }
    // Texts of critical boxes. A single entry fails the run at the check after the action.
    QStringList errors;
    // Texts of the other boxes, which may appear in normal use; they are counted in the closing
    // report.
    QStringList messages;

  private:
    QTimer m_timer;
};

// Key by key, as typing them gives; QTest::keyClicks knows Latin-1 only.
void TypeInto(QWidget* widget, const QString& text) {
    // The events go straight to the given widget, so a Tab that moves the focus does not send the
    // rest of the text elsewhere.
    for (const QChar c : text) {
        // Qt's key codes for letters are the capitals: 'a' becomes 'A', 0x41, which is Qt::Key_A.
        // The event's text still carries the character as written. Tab needs its own case because
        // its character code, 9, is not Qt::Key_Tab.
        const Qt::Key key = c == u'\t'  ? Qt::Key_Tab
                            : c == u' ' ? Qt::Key_Space
                                        : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

// The weight is a share of the sum of the weights, not a percentage. They add up to 93, so a
// weight of 20 gives about 4300 of 20000 actions and a weight of 1 about 215.
struct Action {
    const char* name;
    int weight;
    std::function<std::string()> run;  // returns what it did, for the log
};

}  // namespace

// QtTest runs initTestCase first, which fills the folder the windows then open. Choices during the
// run draw on m_random, so a draw added, removed or moved changes what an old seed replays.
// Members are destroyed from last to first: the settings window goes before the main window it was
// built on, and the folder goes after both, also when a check ends the test early.
class MonkeyTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void randomActions();

  private:
    MainWindow& W() { return *m_window; }
    MainWindowControlsByName Ui() const { return MainWindowControlsByName(*m_window); }
    void Settle();
    QString RandomHeadword();
    QString RandomText();
    std::vector<Action> Actions();

    std::mt19937 m_random;
    // Gives 0 to count - 1. The count must be at least 1, since an empty range is undefined for
    // the distribution; callers with a possibly empty choice handle that first.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    QTemporaryDir m_folder;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<SettingsWindow> m_settings;
    QStringList m_words;  // both languages' headwords, what users type and paste
};

void MonkeyTest::initTestCase() {
    const QString dictionary = QStringLiteral(VELTA_MONKEY_DICTIONARY);
    // The test runs the same way with either dictionary; the message tells which one a result
    // belongs to.
    if (dictionary.endsWith(u"/full/vorez.bts"_s)) {
        qInfo("dictionary: the full one, %s", qPrintable(dictionary));
    } else {
        qInfo(
            "dictionary: the Wiktionary extract was absent at configure time, so the starter "
            "dictionary stands in: %s",
            qPrintable(dictionary));
    }
    const QDir build(QStringLiteral(VELTA_BUILD_FOLDER));
    QVERIFY(QFile::copy(dictionary, m_folder.filePath(u"vorez.bts"_s)));
    // QFile::copy does not create folders, so img must exist before the pictures are copied into
    // it.
    QVERIFY(QDir(m_folder.path()).mkpath(u"img"_s));
    for (const char* picture : {"img/above_up.bmp", "img/above_down.bmp"}) {
        QVERIFY(QFile::copy(build.filePath(QLatin1String(picture)),
                            m_folder.filePath(QLatin1String(picture))));
    }
}

// Runs what the actions set going: the one-millisecond timers and what they start.
void MonkeyTest::Settle() {
    // The body runs at least once, so posted events are handled even when neither timer is active.
    // The five-second limit keeps a timer that is restarted again and again from hanging the run.
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents leaves objects given to deleteLater alone when the call was made outside a
        // running event loop, as it is here. Without this line they would pile up and count as
        // growing memory.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while ((MainWindowControlsByName(*m_window).positionTimer->isActive() ||
              MainWindowControlsByName(*m_window).resolveTimer->isActive()) &&
             clock.elapsed() < 5000);
}

QString MonkeyTest::RandomHeadword() {
    // Needs a filled m_words, which randomActions ensures before the first action. A headword
    // found in both languages is in the list twice and is drawn twice as often.
    return m_words[std::uniform_int_distribution<qsizetype>(0, m_words.size() - 1)(m_random)];
}

// Text as users paste it: a word with blanks around, a prefix, comma-below letters, several
// lines, nothing at all, or a long run.
QString MonkeyTest::RandomText() {
    QString word = RandomHeadword();
    // Cases 0 to 5 are spelled out; the value 6 falls to the default, the word unchanged.
    switch (Pick(7)) {
        case 0:
            return u"  \t"_s + word + u"\r\n"_s;
        case 1:
            // The length runs from one character to the whole word: five letters give 1 + Pick(5),
            // which is 1 to 5.
            return word.left(1 + Pick(static_cast<int>(word.size())));
        case 2:
            // The two letters added at the end make sure the text has comma-below letters even
            // when the word had nothing to replace.
            return QString(word).replace(u'ş', u'ș').replace(u'ţ', u'ț') + u" ș ț"_s;
        case 3:
            return word + u"\n"_s + RandomHeadword() + u"\n"_s + RandomHeadword();
        case 4:
            return QString();
        // The limit is drawn anew on each pass, so the text has at least 2000 characters but tends
        // to stop well before the 62000 the numbers would allow. At 5000 characters a pass goes on
        // when Pick gives more than 3000, about 95 times in 100.
        case 5: {
            QString text;
            while (text.size() < 2000 + Pick(60000)) text += RandomHeadword() + u' ';
            return text;
        }
        default:
            return word;
    }
}

std::vector<Action> MonkeyTest::Actions() {
    // The cut to 60 characters keeps a paste of thousands of characters from flooding the list of
    // recent actions. The lambdas copy this helper, because it is gone once Actions returns.
    const auto log = [](const char* what, const QString& detail = {}) {
        return std::string(what) + ' ' + detail.left(60).toStdString();
    };
    return {
        {"type", 20,
         [this, log] {
             const QString word = RandomHeadword();
             const QString typed = word.left(1 + Pick(static_cast<int>(word.size())));
             TypeInto(Ui().inputBox, typed);
             return log("type", typed);
         }},
        {"key", 20,
         [this, log] {
             static const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{
                 {Qt::Key_Up, {}},
                 {Qt::Key_Down, {}},
                 {Qt::Key_PageUp, {}},
                 {Qt::Key_PageDown, {}},
                 {Qt::Key_Home, {}},
                 {Qt::Key_End, {}},
                 {Qt::Key_Backspace, {}},
                 {Qt::Key_Delete, {}},
                 {Qt::Key_Left, {}},
                 {Qt::Key_Space, {}},
                 {Qt::Key_Return, {}},
                 {Qt::Key_Enter, Qt::KeypadModifier},
                 {Qt::Key_Return, Qt::ShiftModifier},
                 {Qt::Key_Return, Qt::ControlModifier},
                 {Qt::Key_A, Qt::ControlModifier},
                 {Qt::Key_Escape, {}},
                 {Qt::Key_Home, Qt::ShiftModifier}};
             // Both names refer into the static table, so they stay valid for the log line after
             // the key press.
             const auto& [key, modifiers] = keys[Pick(static_cast<int>(keys.size()))];
             QTest::keyClick(Ui().inputBox, key, modifiers);
             return log("key", QKeySequence(QKeyCombination(modifiers, key)).toString());
         }},
        {"characters", 6,
         [this, log] {
             static const QString alphabet =
                 u"abcdefghijklmnopqrstuvwxyzăâîşţșțĂÂÎŞŢ -'.,;0123456789éü\t"_s;
             QString typed;
             // The count is drawn once, before the loop, giving 1 to 12 characters.
             for (int i = 1 + Pick(12); i > 0; --i) typed += alphabet[Pick(alphabet.size())];
             TypeInto(Ui().inputBox, typed);
             return log("characters", typed);
         }},
        {"paste", 8,
         [this, log] {
             const QString text = RandomText();
             QApplication::clipboard()->setText(text);
             // The shortcut and the button are two ways to the same text, and each gets about half
             // of the pastes.
             if (Pick(2) == 0) {
                 QTest::keyClick(Ui().inputBox, Qt::Key_V, Qt::ControlModifier);
             } else {
                 Ui().pasteButton->click();
             }
             return log("paste", u"%1 characters: %2"_s.arg(text.size()).arg(text));
         }},
        {"click list", 10,
         [this, log] {
             WordGrid& grid = *Ui().wordGrid;
             // rowAt gives -1 where there is no row. At the top edge that means an empty list and
             // nothing to click.
             const int first = grid.rowAt(0);
             const int last = grid.rowAt(grid.viewport()->height() - 1);
             if (first < 0) return log("click list", u"empty"_s);
             // When the rows end above the bottom edge, last is -1 and the choice narrows to the
             // first row. With first 40 and last 59 it is 40 + Pick(20), so 40 to 59.
             const int row = first + Pick((last < 0 ? first : last) - first + 1);
             // visualRect answers in viewport coordinates, which is why the clicks go to the
             // viewport and not to the grid.
             const QPoint point = grid.visualRect(grid.model()->index(row, 0)).center();
             if (Pick(4) == 0) {
                 QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, point);
             } else {
                 QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, point);
             }
             return log("click list row", QString::number(row));
         }},
        {"scroll list", 3,
         [this, log] {
             QScrollBar& bar = *Ui().wordGrid->verticalScrollBar();
             // Both ends of the range can be reached. A list that fits without scrolling has equal
             // ends, and Pick(1) gives 0.
             bar.setValue(bar.minimum() + Pick(bar.maximum() - bar.minimum() + 1));
             return log("scroll list to", QString::number(bar.value()));
         }},
        {"letter button", 5,
         [this, log] {
             QToolButton* button =
                 Ui().letterButtons[Pick(static_cast<int>(Ui().letterButtons.size()))];
             button->click();
             return log("letter button", button->objectName());
         }},
        {"translate", 5,
         [this, log] {
             if (Pick(2) == 0) {
                 Ui().translateButton->click();
             } else {
                 MainWindowControlsByName(W()).translate->trigger();
             }
             return log("translate");
         }},
        {"copy", 3,
         [this, log] {
             Ui().copyButton->click();
             return log("copy");
         }},
        {"direction", 2,
         [this, log] {
             if (Pick(2) == 0) {
                 Ui().directionButton->click();
             } else {
                 MainWindowControlsByName(W()).direction->trigger();
             }
             return log("direction", W().windowTitle());
         }},
        {"phrase search", 4,
         [this, log] {
             // A click toggles the box, so it is clicked only when off; otherwise the action would
             // leave phrase search before using it.
             if (!Ui().phraseSearchBox->isChecked()) Ui().phraseSearchBox->click();
             // A word of a phrase headword finds it; a part of a word finds nothing.
             const QStringList words = RandomHeadword().split(u' ', Qt::SkipEmptyParts);
             // A headword of nothing but blanks splits into no words, and Pick must not be called
             // with 0; the fixed word steps in.
             QString phrase = words.isEmpty() ? u"go"_s : words[Pick(words.size())];
             // A quarter of the phrases are cut to one to three letters. A shorter word stays
             // whole, as left takes what there is.
             if (Pick(4) == 0) phrase = phrase.left(1 + Pick(3));
             Ui().inputBox->setText(phrase);
             Ui().searchButton->click();
             if (Pick(3) == 0)
                 MainWindowControlsByName(W()).phraseSearch->trigger();  // back to the plain list
             return log("phrase search", phrase);
         }},
        {"spelling Set", 2,
         [this, log] {
             QRadioButton* choices[] = {Named<QRadioButton>(*m_settings, "rbN"),
                                        Named<QRadioButton>(*m_settings, "rbI"),
                                        Named<QRadioButton>(*m_settings, "rbA")};
             QRadioButton* choice = choices[Pick(3)];
             choice->setChecked(true);
             // click works on a button whose window is hidden, so the settings window need not be
             // shown for this action.
             Named<QPushButton>(*m_settings, "Button1")->click();
             return log("spelling Set", choice->objectName());
         }},
        {"minimize and restore", 2,
         [this, log] {
             MainWindowControlsByName(W()).minimize->trigger();
             // The minimizing has to be worked through before the window is brought back, or the
             // two requests would meet in one batch of events.
             Settle();
             W().BringToFront();
             return log("minimize and restore");
         }},
        {"above all", 2,
         [this, log] {
             Ui().aboveAllButton->click();
             return log("above all",
                        MainWindowControlsByName(W()).aboveAll->isChecked() ? u"on"_s : u"off"_s);
         }},
        {"windows", 1,
         [this, log] {
             if (Pick(2) == 0) {
                 MainWindowControlsByName(W()).options->trigger();
                 Settle();
                 // The window is closed but stays in m_settings, since later spelling Set actions
                 // use its buttons again.
                 m_settings->close();
                 return log("options shown and closed");
             }
             MainWindowControlsByName(W()).info->trigger();
             Settle();
             // The test keeps no pointer to the info window, so it is looked up among the
             // top-level ones. The list is a copy, so closing a window does not disturb the loop.
             for (QWidget* window : QApplication::topLevelWidgets()) {
                 if (qobject_cast<InfoWindow*>(window) != nullptr) window->close();
             }
             return log("info shown and closed");
         }},
    };
}

void MonkeyTest::randomActions() {
    const quint32 seed = qEnvironmentVariableIsSet("VELTA_MONKEY_SEED")
                             ? qEnvironmentVariable("VELTA_MONKEY_SEED").toUInt()
                             : QRandomGenerator::system()->generate();
    const int count = qEnvironmentVariableIsSet("VELTA_MONKEY_ACTIONS")
                          ? qEnvironmentVariableIntValue("VELTA_MONKEY_ACTIONS")
                          : 20000;
    // Printed before the first action, so that a run that crashes still leaves the seed needed to
    // repeat it.
    qInfo("seed %u (VELTA_MONKEY_SEED=%u repeats this run), %d actions", seed, seed, count);
    m_random.seed(seed);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(&PrintRecent);
#endif
    // A failed QVERIFY returns from the function at once, so the printing sits in a destructor,
    // which runs on each way out.
    struct PrintOnFailure {
        ~PrintOnFailure() {
            if (QTest::currentTestFailed()) PrintRecent();
        }
    } printOnFailure;

    // Made before the windows, so a box that opens while they start up is answered too and cannot
    // block the test.
    BoxCloser boxes;
    const QString settings = m_folder.filePath(u"velta.ini"_s);
    DictionaryPreload preload(settings, m_folder.path());
    m_window = std::make_unique<MainWindow>(settings, m_folder.path(), preload);
    m_settings = std::make_unique<SettingsWindow>(*m_window, settings);
    m_window->SetSettingsWindow(m_settings.get());
    m_window->show();
    m_window->activateWindow();
    // The mouse actions need a laid-out, visible list, so nothing starts until the window is on
    // the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Each pass gathers the headwords of the current direction and then switches. Two switches
    // bring the window back to the direction it started in.
    for (int direction = 0; direction < 2; ++direction) {
        const WordList& words = m_window->Words();
        QVERIFY2(words.Count() > 0, "the dictionary did not open");
        for (qsizetype row = 0; row < words.Count(); ++row) m_words.append(words.HeadwordAt(row));
        m_window->SwitchDirection();
    }

    const std::vector<Action> actions = Actions();
    std::vector<int> weights;
    weights.reserve(actions.size());
    for (const Action& action : actions) weights.push_back(action.weight);
    // Gives an index into actions with a chance in proportion to its weight, so both vectors must
    // keep the same order.
    std::discrete_distribution<int> pickAction(weights.begin(), weights.end());

    QElapsedTimer clock;
    clock.start();
    long atHalf = 0;
    long atEnd = 0;
    std::vector<int> done(actions.size(), 0);
    for (int i = 1; i <= count; ++i) {
        const std::size_t picked = static_cast<std::size_t>(pickAction(m_random));
        ++done[picked];
        const Action& action = actions[picked];
        g_recent.push_back(std::to_string(i) + ": " + action.run());
        if (g_recent.size() > 50) g_recent.pop_front();
        Settle();
        // Checked after Settle, so a box raised by delayed work is blamed on the action that set
        // it going.
        QVERIFY2(boxes.errors.isEmpty(), qPrintable(boxes.errors.join(u'\n')));
        // With a count of 1 the half would be 0, which i never equals; the lower bound of 1 still
        // gives a reading. A count of 20000 reads after action 10000.
        if (i == std::max(1, count / 2)) atHalf = Memory::Kilobytes();
        if (i == count) atEnd = Memory::Kilobytes();
        if (i % 2000 == 0) {
            qInfo("%d actions in %lld s: %s %ld kB, VmRSS %ld kB", i,
                  static_cast<long long>(clock.elapsed() / 1000), Memory::kWhat,
                  Memory::Kilobytes(), ResidentKilobytes());
        }
    }
    qInfo(
        "%d actions in %lld ms; %s after half of them: %ld kB, after all: %ld kB; "
        "%lld plain messages",
        count, static_cast<long long>(clock.elapsed()), Memory::kWhat, atHalf, atEnd,
        static_cast<long long>(boxes.messages.size()));
    QStringList tally;
    for (std::size_t a = 0; a < actions.size(); ++a) {
        tally.append(u"%1 %2"_s.arg(QLatin1String(actions[a].name)).arg(done[a]));
    }
    qInfo("actions: %s", qPrintable(tally.join(u", "_s)));
    // The limit is one-sided: memory may shrink freely. With 60000 kB at half and a slack of 4096,
    // an end of up to 64096 kB passes.
    QVERIFY2(atEnd <= atHalf + Memory::kSlackKilobytes,
             qPrintable(u"%1 grew from %2 kB to %3 kB in the second half of the run"_s
                            .arg(QLatin1String(Memory::kWhat))
                            .arg(atHalf)
                            .arg(atEnd)));

    m_window->close();
    // The settings window was built on the main window, so it is released first.
    m_settings.reset();
    m_window.reset();
}

int main(int argc, char** argv) {
    VeltaApplication app(argc, argv);
    // Actions close and minimize windows. With the default setting, closing the last visible one
    // would ask the application to quit in the middle of the run.
    QApplication::setQuitOnLastWindowClosed(false);
    MonkeyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MonkeyTest.moc"
