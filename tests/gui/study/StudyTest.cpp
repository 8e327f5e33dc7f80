/*
 * Drives a real main window to test what it remembers: the word history, the starred words, the
 * window that lists both and the export to a text file. A test starts the window from its own
 * fixture, asks for words through the input box or as captured text, then compares the study
 * controller's stores with what the widgets show. The history opens some time after the start, so
 * tests that rely on it wait for that first. Captured text is resolved later as well, and its
 * effect on the history is checked only when nothing is pending.
 */
#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>

#include "MainWindowFixture.h"
#include "history/Favourites.h"
#include "history/History.h"
#include "speech/Pronunciation.h"
#include "study/StudyController.h"
#include "study/StudyWindow.h"

namespace {

// Keeps the order of the store, which the tests expect to be newest first.
QStringList HistoryWords(StudyController& study) {
    QStringList words;
    for (const HistoryWord& word : study.WordHistory()->Words()) words.append(word.word);
    return words;
}

// Replaces the whole text at once and presses Return, which is what makes it an ask; text that is
// only typed is not recorded.
void Type(MainWindow& window, const QString& text) {
    QLineEdit* box = MainWindowControlsByName(window).inputBox;
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Handles events until the history is open. A timeout only prints a warning and the window is
// returned anyway, so the test then fails at its own checks. A test with an unusable history file
// has to call Start itself.
std::unique_ptr<MainWindow> StartOpen(const MainWindowFixture& fixture) {
    auto window = fixture.Start();
    if (!QTest::qWaitFor([&] { return window->Study().IsOpen(); })) qWarning("history not open");
    return window;
}

}  // namespace

class StudyTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void asksAreRecordedOnceButTypingAndStartAreNot() {
        MainWindowFixture fixture;
        auto window = StartOpen(fixture);
        StudyController& study = window->Study();
        QVERIFY(HistoryWords(study).isEmpty());  // the first entry shown at start is not asked
        QLineEdit* box = MainWindowControlsByName(*window).inputBox;
        QTest::keyClicks(box, u"cas"_s);  // the list follows, nothing is asked
        // Leaves time for a delayed record to arrive, so that the empty history below means
        // something.
        QTest::qWait(400);
        QVERIFY(HistoryWords(study).isEmpty());
        Type(*window, u"casa"_s);
        Type(*window, u"zzxq"_s);
        Type(*window, u"casă"_s);
        // Three asks leave two entries: "casa" and "casă" count as one word, and asking it again
        // moves it to the front.
        QCOMPARE(HistoryWords(study), (QStringList{u"casă"_s, u"zzxq"_s}));
        // The oldest entry is "zzxq", which is kept although the dictionary does not have it.
        QVERIFY(!study.WordHistory()->Words().back().found);
    }

    void capturedTextFollowsItsSettingAndTheSecretMark() {
        MainWindowFixture fixture;
        // Written before the start, because the window reads its settings from this file.
        fixture.WriteSettings("[History]\nRecord captured text=0\n");
        auto window = StartOpen(fixture);
        StudyController& study = window->Study();
        window->NoteCapture(false);
        window->ShowCapturedText(u"apă"_s);
        // While the text is still being resolved the history would be empty in any case, so the
        // check has to wait.
        QTRY_VERIFY(!window->ResolutionPending());
        QVERIFY(HistoryWords(study).isEmpty());
        study.findChild<QAction*>(u"recordCapturedAction"_s)->setChecked(true);
        // The window is still running here, so the switch must be saved when it is toggled and not
        // at exit.
        QVERIFY(fixture.ReadSettings().contains(u"Record captured text=1"_s));
        // Recording is now on, so only the mark passed here can keep the word out.
        window->NoteCapture(true);
        window->ShowCapturedText(u"apă"_s);
        QTRY_VERIFY(!window->ResolutionPending());
        QVERIFY(HistoryWords(study).isEmpty());
        window->NoteCapture(false);
        window->ShowCapturedText(u"apă"_s);
        QTRY_VERIFY(!window->ResolutionPending());
        QCOMPARE(HistoryWords(study), QStringList{u"apă"_s});
        // The bus's Lookup is asked, not captured.
        window->ShowCapturedText(u"cal"_s);
        QTRY_VERIFY(!window->ResolutionPending());
        QCOMPARE(HistoryWords(study).front(), u"cal"_s);
    }

    void theStarFollowsTheHeadwordAndItsKeyBeatsTheBox() {
        MainWindowFixture fixture;
        auto window = StartOpen(fixture);
        StudyController& study = window->Study();
        Type(*window, u"casă"_s);
        QAction* star = study.StarAction();
        QVERIFY(star->isEnabled());
        QVERIFY(!star->isChecked());
        QLineEdit* box = MainWindowControlsByName(*window).inputBox;
        // With the focus in the box, the box gets the first chance at Ctrl+D, which is the
        // conflict under test.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(star->isChecked());
        QCOMPARE(box->text(), u"casă"_s);  // the box's Ctrl+D did not delete a letter
        Type(*window, u"apă"_s);
        QVERIFY(!star->isChecked());
        Type(*window, u"casă"_s);
        // The star comes back for "casă" after being off for "apă", so it follows the stored
        // favourites and not the last click.
        QVERIFY(star->isChecked());
        QVERIFY(window->findChild<QToolBar*>()->actions().contains(star));
    }

    void aBadHistoryFileIsReportedOnceAndTheWindowGoesOn() {
        MainWindowFixture fixture;
        {
            // The file object lives in a block of its own, so the bytes are flushed and the file
            // closed before the program opens it.
            QFile bad(QDir(fixture.Folder()).filePath(u"velta-history.db"_s));
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write(QByteArray(2048, 'x'));
        }
        auto window = fixture.Start();
        QMessageBox* box = nullptr;
        // The box appears some time after the start, so the lookup is repeated until it finds one.
        QTRY_VERIFY((box = window->findChild<QMessageBox*>(u"historyProblemBox"_s)) != nullptr);
        QVERIFY(box->text().contains(u"not a database"_s));
        QVERIFY(box->isVisible() && !box->isModal());
        QVERIFY(!window->Study().IsOpen());
        Type(*window, u"casă"_s);
        QVERIFY(PaneText().contains(u"house"_s));
        QVERIFY(!window->Study().StarAction()->isEnabled());
        QVERIFY(window->Study().StarAction()->toolTip().contains(u"cannot be used"_s));
        // Counted after a further ask, which must not bring up the message again.
        QCOMPARE(window->findChildren<QMessageBox*>().size(), 1);
        box->close();
    }

    void theWindowFiltersDeletesEditsNotesAndTranslatesAClick() {
        MainWindowFixture fixture;
        auto window = StartOpen(fixture);
        StudyController& study = window->Study();
        // These 9999 words and the one typed below make the 10,000 rows expected in the list.
        for (int i = 0; i < 9999; ++i) {
            study.WordHistory()->Record(u"w%1"_s.arg(i), u"cuvînt%1"_s.arg(i), u"ro-en"_s, i);
        }
        Type(*window, u"casă"_s);
        QElapsedTimer opened;
        opened.start();
        study.ShowWindow();
        StudyWindow* list = study.Window();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        // The times are only logged; the row counts are what can fail.
        qInfo("window with 10,000 words shown in %lld ms", opened.elapsed());
        auto* history = list->findChild<QTableView*>(u"historyList"_s);
        QCOMPARE(history->model()->rowCount(), 10000);
        QElapsedTimer filtered;
        filtered.start();
        QTest::keyClicks(&list->SearchBox(), u"CUVINT99"_s);
        qInfo("filtered as typed in %lld ms", filtered.elapsed());
        // The filter ignores case and accents, so CUVINT99 matches "cuvînt99". That gives 1 + 10 +
        // 99 = 110 rows; the last group stops at 9998 because the loop does.
        QCOMPARE(history->model()->rowCount(), 110);  // cuvînt99, 990..999, 9900..9998
        list->SearchBox().clear();
        list->SearchBox().setText(u"casa"_s);
        QCOMPARE(history->model()->rowCount(), 1);
        history->selectRow(0);
        // The Delete key acts on the selected row and reaches the list only when the list has the
        // focus.
        history->setFocus();
        QTest::keyClick(history, Qt::Key_Delete);
        QCOMPARE(history->model()->rowCount(), 0);
        // The row must leave the store too, not just the filtered view: 10,000 less one.
        QCOMPARE(study.WordHistory()->Words().size(), 9999u);

        // A click on a word translates it in the main window, in its direction.
        list->SearchBox().clear();
        study.FavouriteWords()->Toggle(u"house"_s, u"en-ro"_s, 1);
        study.ShowWindow();
        list->ShowFavourites(true);
        auto* favourites = list->findChild<QTableView*>(u"favouritesList"_s);
        QCOMPARE(favourites->model()->rowCount(), 1);
        QTest::qWait(50);  // the tab's list laid out
        // A table takes mouse clicks on its viewport, and visualRect gives the cell in the
        // viewport's coordinates.
        QTest::mouseClick(favourites->viewport(), Qt::LeftButton, {},
                          favourites->visualRect(favourites->model()->index(0, 0)).center());
        QTRY_VERIFY(window->windowTitle().contains(u"English"_s));
        QVERIFY2(PaneText().trimmed().startsWith(u"house"_s), qPrintable(PaneText()));
        // The note is edited in place and stored.
        QVERIFY(favourites->model()->setData(favourites->model()->index(0, 2), u"my note"_s));
        QCOMPARE(study.FavouriteWords()->Words().front().note, u"my note"_s);
        list->close();
    }

    void theSpeakerSaysWhyWhenItCannotSpeak() {
        MainWindowFixture fixture;
        auto window = StartOpen(fixture);
        Type(*window, u"casă"_s);
        QAction* speak = window->Study().SpeakAction();
        const QString why =
            window->Study().Speech()->Unavailable(Pronunciation::Language::Romanian);
        // The reason is empty when Romanian can be spoken, so the test holds on machines with a
        // voice and on those without one.
        QCOMPARE(speak->isEnabled(), why.isEmpty());
        if (!why.isEmpty()) QCOMPARE(speak->toolTip(), why);
    }

    // Three words looked up, two starred, the window opened, the Anki text file written.
    void endToEndThreeLookupsTwoStarsOneExport() {
        MainWindowFixture fixture;
        auto window = StartOpen(fixture);
        StudyController& study = window->Study();
        for (const QString& word : {u"casă"_s, u"apă"_s, u"cal"_s}) {
            Type(*window, word);
            // The star applies to the word on show, so it is triggered before the next word is
            // typed. "apă" stays unstarred and must be missing from the export.
            if (word != u"apă"_s) study.StarAction()->trigger();
        }
        QTest::keyClick(MainWindowControlsByName(*window).inputBox, Qt::Key_H, Qt::ControlModifier);
        QVERIFY(study.Window() && study.Window()->isVisible());
        QCOMPARE(study.Window()->findChild<QTableView*>(u"historyList"_s)->model()->rowCount(), 3);
        const QString path = QDir(fixture.Folder()).filePath(u"out.txt"_s);
        QVERIFY(study.ExportToFile(path, {}, true));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        QCOMPARE(lines.mid(0, 3),
                 (QStringList{u"#separator:tab"_s, u"#html:true"_s,
                              u"#columns:Word\tTranslation\tPart of speech\tDirection\tNote"_s}));
        // Three header lines, two notes and the empty piece that split leaves after the final line
        // end.
        QCOMPARE(lines.size(), 6);  // two notes and the last line end
        // The word starred last comes first. The empty note still has its column, hence the tab at
        // the end.
        QCOMPARE(lines[3], u"cal\tnoun:<br>horse;\tnoun\tro-en\t"_s);
        QCOMPARE(lines[4], u"casă\tnoun:<br>house;\tnoun\tro-en\t"_s);
        study.Window()->close();
    }
};

VELTA_GUI_TEST_MAIN(StudyTest)
#include "StudyTest.moc"
