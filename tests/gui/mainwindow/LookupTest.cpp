/*
 * Sends keys and clicks to the main window's widgets and compares the box, the list, the pane and
 * the captions with the fixture's small dictionary. Typing moves the list after a delay, through
 * the position timer, and pasting or switching the direction translates with a delay too, so such
 * results are awaited with QTRY macros. Steps compared without a retry are expected to be complete
 * when the key or click returns. Each test builds its own fixture and window, so none depends on
 * another's dictionary or settings.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QProcess>
#include <QToolButton>

#include "MainWindowControlsByName.h"
#include "MainWindowFixture.h"
#include "mainwindow/InputBox.h"
#include "mainwindow/WordGrid.h"

// Looking words up in the main window: the box, the list, the direction, the
// phrase search and the menu keys, driven through the widgets.
class LookupTest : public QObject {
    Q_OBJECT

  private:
    static QString Current(const MainWindow& window) { return window.Words().CurrentHeadword(); }

    // Selects through the grid, as a user would, then checks that the window's word list followed.
    // A failed QCOMPARE returns from this helper only; the calling test runs on.
    static void PickRow(MainWindow& window, int row) {
        WordGrid* grid = MainWindowControlsByName(window).wordGrid;
        grid->setCurrentIndex(grid->model()->index(row, 0));
        QCOMPARE(window.Words().CurrentRow(), row);
    }

    // setText replaces the content, drops any selection and puts the caret at the end. Tests that
    // need another caret or selection set it afterwards.
    static void SetBox(MainWindow& window, const QString& text) {
        MainWindowControlsByName(window).inputBox->setText(text);
        MainWindowControlsByName(window).inputBox->setFocus();
    }

  private Q_SLOTS:
    void typingPositionsTheList() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        QLineEdit* edit = MainWindowControlsByName(*window).inputBox;
        QCOMPARE(Current(*window), u"abac"_s);

        QTest::keyClicks(edit, u"c"_s);
        // The first headword in list order that begins with the text wins: "c" gives "cal" (row
        // 5), "cas" gives "casă" (row 7), "casn" gives "casnic" (row 8).
        QTRY_COMPARE(Current(*window), u"cal"_s);
        QTest::keyClicks(edit, u"as"_s);
        QTRY_COMPARE(Current(*window), u"casă"_s);
        QTest::keyClicks(edit, u"n"_s);
        QTRY_COMPARE(Current(*window), u"casnic"_s);
        // The timer must be idle before the space is tried, or a run left over from the letters
        // would look like one started by the space.
        QTRY_VERIFY(!MainWindowControlsByName(*window).positionTimer->isActive());

        // A space arms nothing; the next key positions on the trimmed text.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTRY_COMPARE(Current(*window), u"casă"_s);
        QTest::keyClick(edit, Qt::Key_Space);
        QVERIFY(!MainWindowControlsByName(*window).positionTimer->isActive());
        QTest::keyClicks(edit, u"x"_s);
        QVERIFY(MainWindowControlsByName(*window).positionTimer->isActive());
        QTRY_VERIFY(!MainWindowControlsByName(*window).positionTimer->isActive());
        QCOMPARE(Current(*window), u"casă"_s);  // "cas x" begins nothing: the list stays

        // "cas x" has five characters, so five backspaces empty the box, and an empty box puts the
        // list back on its first row.
        for (int i = 0; i < 5; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString());
        QTRY_COMPARE(Current(*window), u"abac"_s);
    }

    // A single click on the list takes its headword into the box and translates nothing: the
    // pane keeps what it showed (a double-click translates).
    void aSingleClickOnTheListFillsTheBoxWithoutTranslating() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        const MainWindowControlsByName controls(*window);
        // Waits for the first entry's translation, so that the text saved below is not taken
        // before the pane is filled.
        QTRY_VERIFY(PaneText().contains(u"abac"_s));
        const QString before = PaneText();
        // An entry with a translation of its own ("horse").
        int cal = 0;
        while (cal < window->Words().Count() && window->Words().HeadwordAt(cal) != u"cal"_s) ++cal;
        // The search stops at Count() when nothing matches; this keeps a missing word from being
        // used as a row.
        QVERIFY(cal < window->Words().Count());
        WordGrid* grid = controls.wordGrid;
        const QModelIndex index = grid->model()->index(cal, 0);
        // The row has to be scrolled into view first, because the click needs a point that lies
        // inside the visible part of the grid.
        grid->scrollTo(index);
        const QRect row = grid->visualRect(index);
        QVERIFY(row.isValid());
        // Item views take mouse events on their viewport, and visualRect is in viewport
        // coordinates, so the click goes there and not to the grid itself.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
        QTRY_COMPARE(controls.inputBox->text(), u"cal"_s);
        // Past the time in which a second click would have made it a double-click.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QCOMPARE(PaneText(), before);
        // An idle resolve timer shows that no translation is still waiting to run after the
        // comparison.
        QVERIFY(!controls.resolveTimer->isActive());
    }

    void enterTranslatesTheCurrentEntry() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        QLineEdit* edit = MainWindowControlsByName(*window).inputBox;
        QTest::keyClicks(edit, u"ca"_s);
        // The list stands on "cal" while the box holds "ca". This difference lets the checks below
        // tell the current entry from the typed text.
        QTRY_COMPARE(Current(*window), u"cal"_s);

        // Plain Enter is the menu's "Translate": the box keeps its text and selection.
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(PaneText().contains(u"horse"_s));
        QCOMPARE(edit->text(), u"ca"_s);
        QVERIFY(!edit->hasSelectedText());

        // An entry without senses leaves the previous translation in place.
        QTest::keyClick(edit, Qt::Key_Down);
        // "cană" is the row after "cal", and the fixture gives it no sense.
        QCOMPARE(Current(*window), u"cană"_s);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(PaneText().contains(u"horse"_s));

        // Shift+Enter reaches the box: translate, then select the whole text.
        QTest::keyClick(edit, Qt::Key_Up);
        // The step up copied "cal" into the box and selected it. Without this deselect, the
        // selection checked below could be left over from that step.
        edit->deselect();
        QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(PaneText().contains(u"horse"_s));
        QCOMPARE(edit->selectedText(), u"cal"_s);
    }

    void pasteResolvesAnInflectedForm() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        // The pane starts with the first entry, "abac", so "house" can only appear later because
        // of the paste.
        QVERIFY(!PaneText().contains(u"house"_s));
        // The blanks and the tab around the word must be trimmed. No headword begins with
        // "caselor"; the fixture's rule replaces "elor" by "ă", so "cas" + "ă" gives "casă".
        QGuiApplication::clipboard()->setText(u"  caselor \t"_s);
        QTest::keyClick(MainWindowControlsByName(*window).inputBox, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(Current(*window), u"casă"_s);
        QTRY_VERIFY(PaneText().contains(u"house"_s));
        // The box keeps the pasted form, without its blanks, and not the headword that was found.
        QCOMPARE(MainWindowControlsByName(*window).inputBox->text(), u"caselor"_s);
        QCOMPARE(MainWindowControlsByName(*window).inputBox->selectedText(), u"caselor"_s);
        QVERIFY(MainWindowControlsByName(*window).inputBox->hasFocus());
    }

    void navigationKeysStepAndCopyTheHeadword_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // The list has 30 words, so last is 29.
        const int last = static_cast<int>(MainWindowFixture::RomanianWords().size()) - 1;
        QTest::newRow("down") << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("up on the first row") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("up") << 5 << int(Qt::Key_Up) << 4;
        QTest::newRow("down on the last row") << last << int(Qt::Key_Down) << last;
        // A page is 15 rows and stops at the ends: 26 + 15 is held at 29, and 12 - 15 is held at
        // 0.
        QTest::newRow("page down") << 0 << int(Qt::Key_PageDown) << 15;
        QTest::newRow("page down near the end") << last - 3 << int(Qt::Key_PageDown) << last;
        QTest::newRow("page up twelve below the top") << 12 << int(Qt::Key_PageUp) << 0;
    }
    void navigationKeysStepAndCopyTheHeadword() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        MainWindowFixture fixture;
        auto window = fixture.Start();
        PickRow(*window, start);
        // The key goes to the box, not to the grid: the box passes stepping on to the list and
        // keeps the focus.
        QTest::keyClick(MainWindowControlsByName(*window).inputBox, Qt::Key(key));
        QCOMPARE(window->Words().CurrentRow(), expected);
        const QString headword = MainWindowFixture::RomanianWords().at(expected);
        // The headword is copied and selected even where the row cannot move, as with Up on row 0,
        // which still puts "abac" into the box.
        QCOMPARE(MainWindowControlsByName(*window).inputBox->text(), headword);
        QCOMPARE(MainWindowControlsByName(*window).inputBox->selectedText(), headword);
        QCOMPARE(MainWindowControlsByName(*window).wordGrid->currentIndex().row(), expected);
    }

    void letterButtonsInsertTheirLetter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        // Buttons left to right: ă î ţ ş â.
        QTest::newRow("caret after cas") << u"casa"_s << 3 << 0 << 0 << u"casăa"_s << 4;
        // A single selected letter is not replaced. The new one goes in at the start of the
        // selection: "c" + "ă" + "asa", with the caret after it at 2.
        QTest::newRow("one selected stays") << u"casa"_s << 1 << 1 << 0 << u"căasa"_s << 2;
        // From two selected letters on, more than the selection is replaced: "as" is marked in
        // "casa", yet just "î" remains.
        QTest::newRow("two selected: the whole text goes")
            << u"casa"_s << 1 << 2 << 1 << u"î"_s << 1;
        QTest::newRow("empty box") << QString() << 0 << 0 << 2 << u"ţ"_s << 1;
        QTest::newRow("at the end") << u"pa"_s << 2 << 0 << 3 << u"paş"_s << 3;
    }
    void letterButtonsInsertTheirLetter() {
        QFETCH(QString, text);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(int, button);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        MainWindowFixture fixture;
        auto window = fixture.Start();
        QLineEdit* edit = MainWindowControlsByName(*window).inputBox;
        SetBox(*window, text);
        // setCursorPosition would clear a selection, so a row uses one call or the other.
        if (selectionLength > 0) {
            edit->setSelection(selectionStart, selectionLength);
        } else {
            edit->setCursorPosition(selectionStart);
        }
        QTest::mouseClick(MainWindowControlsByName(*window).letterButtons.at(button),
                          Qt::LeftButton);
        QCOMPARE(edit->text(), expected);
        QCOMPARE(edit->cursorPosition(), caret);
        // The click must not leave the focus on the button, and the inserted letter must arm the
        // position timer as a typed one does.
        QVERIFY(edit->hasFocus());
        QVERIFY(MainWindowControlsByName(*window).positionTimer->isActive());
    }

    void directionSwitchRebuildsAndResolves() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        QCOMPARE(window->windowTitle(), u"VELTA (Directia: Romana-Engleza)"_s);
        SetBox(*window, u"go"_s);

        QTest::mouseClick(MainWindowControlsByName(*window).directionButton, Qt::LeftButton);
        QCOMPARE(window->windowTitle(), u"VELTA (Direction: English - Romanian)"_s);
        // The list is rebuilt within the click, so its size is compared at once; finding "go" and
        // translating it come later and are awaited.
        QCOMPARE(window->Words().Count(), MainWindowFixture::EnglishWords().size());
        QTRY_COMPARE(Current(*window), u"go"_s);
        // Romanian verbs now, with their prefix.
        QTRY_VERIFY(PaneText().contains(u"a merge"_s));
        QCOMPARE(MainWindowControlsByName(*window).inputBox->selectedText(), u"go"_s);

        // The second switch has the caption with blanks around the dash.
        MainWindowControlsByName(*window).direction->trigger();
        QCOMPARE(window->windowTitle(), u"VELTA (Directia: Romana - Engleza)"_s);
        QCOMPARE(window->Words().Count(), MainWindowFixture::RomanianWords().size());
        // "go" is still in the box, and the first Romanian headword that begins with it is "gol".
        QTRY_COMPARE(Current(*window), u"gol"_s);
        SetBox(*window, u"merge"_s);
        // End changes no text, but it gives the box a key press, after which the list must settle
        // on "merge". Enter would otherwise translate whatever entry was current before.
        QTest::keyClick(MainWindowControlsByName(*window).inputBox, Qt::Key_End);
        QTRY_COMPARE(Current(*window), u"merge"_s);
        QTest::keyClick(MainWindowControlsByName(*window).inputBox, Qt::Key_Return);
        // The fixture enters "merge" as a verb, and English verbs are shown with "to".
        QVERIFY(PaneText().contains(u"to go"_s));
    }

    void spellingVariantRebuildsWithoutTranslating() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        const QString pane = PaneText();
        // Moves away from row 0, so that the return to it below is a visible effect of the
        // rebuild.
        PickRow(*window, 7);
        window->ApplySpellingVariant(Spelling::WithoutDiacritics);
        QCOMPARE(window->Words().CurrentRow(), 0);
        // Row 7 is "casă" in the fixture, so the list now holds the form without diacritics.
        QCOMPARE(window->Words().HeadwordAt(7), u"casa"_s);
        QCOMPARE(PaneText(), pane);

        // With English source the list keeps its plain words.
        QTest::mouseClick(MainWindowControlsByName(*window).directionButton, Qt::LeftButton);
        window->ApplySpellingVariant(Spelling::WithA);
        QCOMPARE(window->Words().HeadwordAt(0), u"cash"_s);
        QCOMPARE(window->Words().Count(), MainWindowFixture::EnglishWords().size());
    }

    void phraseSearchModeKeepsItsControlsInStep() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        const MainWindowControlsByName ui(*window);
        // The English list holds the phrases with "go" that the search needs.
        QTest::mouseClick(ui.directionButton, Qt::LeftButton);
        // Lets the switch's delayed lookup end first, so that it cannot move the list during the
        // checks that follow.
        QTRY_VERIFY(!MainWindowControlsByName(*window).resolveTimer->isActive());
        QVERIFY(!ui.searchButton->isVisible());
        QCOMPARE(MainWindowControlsByName(*window).phraseSearch->text(), u"&No Selection"_s);

        // On: caption and button change, the list does not.
        ui.phraseSearchBox->click();
        QCOMPARE(MainWindowControlsByName(*window).phraseSearch->text(), u"&Selection"_s);
        QVERIFY(ui.searchButton->isVisible());
        // Turning the mode on filters nothing yet; the list changes when the search button is
        // clicked.
        QCOMPARE(window->Words().Count(), MainWindowFixture::EnglishWords().size());

        SetBox(*window, u"go"_s);
        QTest::mouseClick(ui.searchButton, Qt::LeftButton);
        QStringList listed;
        for (qsizetype row = 0; row < window->Words().Count(); ++row) {
            listed.append(window->Words().HeadwordAt(row));
        }
        // The word must stand at the start or the end of the headword, set off by a blank.
        // "go-between" fails because a hyphen follows, and "let go of" because the word is in the
        // middle.
        QCOMPARE(listed, (QStringList{u"go"_s, u"go on"_s, u"let go"_s}));

        {
            // Created before the click, so that the box the failed search brings up is caught.
            MessageBoxCatcher catcher;
            SetBox(*window, u"gox"_s);
            QTest::mouseClick(ui.searchButton, Qt::LeftButton);
            QCOMPARE(catcher.Texts(),
                     QStringList{u"Nu exista asa cuvint in baza de date/ Sorry, no such a word in "
                                 "our database"_s});
            QCOMPARE(window->Words().Count(), 0);
        }

        // Off through the menu: the check box follows and the full list comes back.
        MainWindowControlsByName(*window).phraseSearch->trigger();
        QVERIFY(!ui.phraseSearchBox->isChecked());
        QCOMPARE(MainWindowControlsByName(*window).phraseSearch->text(), u"&No Selection"_s);
        QVERIFY(!ui.searchButton->isVisible());
        // The list was empty after "gox", so the count of 12 proves that it was read anew. The
        // active timer then shows that it will be positioned on the box's text again.
        QCOMPARE(window->Words().Count(), MainWindowFixture::EnglishWords().size());
        QVERIFY(MainWindowControlsByName(*window).positionTimer->isActive());
        SetBox(*window, u"hou"_s);
        QTest::keyClick(ui.inputBox, Qt::Key_End);
        QTRY_COMPARE(Current(*window), u"house"_s);
    }

    void menuKeysComeBeforeTheBox() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        QLineEdit* edit = MainWindowControlsByName(*window).inputBox;
        SetBox(*window, u"casa"_s);
        // Three of the four letters are selected, so a "select all" by the box would show as
        // "casa" instead of "cas".
        edit->setSelection(0, 3);

        // The hidden Ctrl+A item takes the key: the box does not select all.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit->selectedText(), u"cas"_s);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"cas"_s);

        // "Copy" copies only from the box: with the list focused nothing changes,
        // though the list would copy its row itself.
        QGuiApplication::clipboard()->setText(u"kept"_s);
        MainWindowControlsByName(*window).wordGrid->setFocus();
        QTest::keyClick(MainWindowControlsByName(*window).wordGrid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"kept"_s);
    }

    void typedTextIsRemappedOnTheUsLayout() {
        // The remapping depends on the keyboard layout, so the test sets it through setxkbmap, an
        // X11 tool. It must be installed and return 0.
        QCOMPARE(QProcess::execute(u"setxkbmap"_s, {u"us"_s}), 0);
        MainWindowFixture fixture;
        auto window = fixture.Start();
        QLineEdit* edit = MainWindowControlsByName(*window).inputBox;
        QTest::keyClicks(edit, u"[{;:'\"]}\\|x"_s);
        QCOMPARE(edit->text(), u"ăăşşţţîîââx"_s);

        QTest::mouseClick(MainWindowControlsByName(*window).directionButton, Qt::LeftButton);
        edit->clear();
        // With English as the source only the apostrophe changes here, into a backquote; [ and ;
        // stay as typed.
        QTest::keyClicks(edit, u"'[;"_s);
        QCOMPARE(edit->text(), u"`[;"_s);

        // Back to Romanian, so that the missing remapping below is due to the German layout and
        // not to the direction.
        QTest::mouseClick(MainWindowControlsByName(*window).directionButton, Qt::LeftButton);
        QCOMPARE(QProcess::execute(u"setxkbmap"_s, {u"de"_s}), 0);
        edit->clear();
        QTest::keyClicks(edit, u"[;"_s);
        // The layout is put back before the comparison, because a failed QCOMPARE returns at once
        // and would leave the German layout to whatever runs next.
        QProcess::execute(u"setxkbmap"_s, {u"us"_s});
        QCOMPARE(edit->text(), u"[;"_s);

        // Comma-below letters become the cedilla ones however they come in.
        edit->clear();
        // Sends the letter as the text of a key event, the way an input method or layout could
        // deliver it. The setText below takes the other way in, and shows that a capital stays a
        // capital.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, u"ș"_s, Qt::NoModifier);
        QCOMPARE(edit->text(), u"ş"_s);
        edit->setText(u"Țară"_s);
        QCOMPARE(edit->text(), u"Ţară"_s);
    }
};

// Supplies main(); the .moc include must follow the class, which is declared in this .cpp with
// Q_OBJECT.
VELTA_GUI_TEST_MAIN(LookupTest)
#include "LookupTest.moc"
