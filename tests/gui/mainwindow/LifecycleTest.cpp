/*
 * Starts and ends the main window against a scratch folder and checks what it reads from the
 * settings file, what it writes back, and which message boxes appear when the dictionary or the
 * settings fail. A window takes a settings path, a folder and a preload object; its settings are
 * written in two steps, at close and at destruction, so tests that look at the file afterwards
 * destroy the window first. Tests of a normal start use the fixture's Start(), while those needing
 * another path, a broken dictionary or control of the preload build the window by hand. A message
 * box catcher has to exist before the step whose error it should record.
 */
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include "MainWindowControlsByName.h"
#include "MainWindowFixture.h"
#include "mainwindow/DictionaryPreload.h"
#include "mainwindow/InputBox.h"
#include "settings/IniFile.h"

// The main window's creation and destruction: the settings it reads and
// writes, and what it does when the dictionary or the settings file fail.
class LifecycleTest : public QObject {
    Q_OBJECT

  private:
    // Keeps the order of the file and any repeats, so comparing the result with a list also proves
    // the writing order and that no section occurs twice.
    static QStringList Sections(const QString& ini) {
        QStringList sections;
        // MultilineOption lets ^ and $ match at each line; without it they would match only at the
        // ends of the whole text. The \s* accepts blanks or a carriage return after the bracket.
        const QRegularExpression header(u"^\\[(.*)\\]\\s*$"_s, QRegularExpression::MultilineOption);
        for (auto match = header.globalMatch(ini); match.hasNext();) {
            sections.append(match.next().captured(1));
        }
        return sections;
    }

    // A "vorez.bts" that is no database.
    static void WriteUnreadableDictionary(const QTemporaryDir& folder) {
        // The file is closed when the QFile goes out of scope, so its bytes are on disk before the
        // caller creates a window.
        QFile garbage(folder.filePath(u"vorez.bts"_s));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
    }

  private Q_SLOTS:
    void firstStartUsesTheDefaults() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        QCOMPARE(window->size(), QSize(630, 419));
        // The window system may apply a move later than the call that asks for it, so positions
        // are retried where the size is compared at once.
        QTRY_COMPARE(window->pos(), QPoint(69, 45));
        QCOMPARE(window->windowTitle(), u"VELTA (Directia: Romana-Engleza)"_s);
        // Romanian headwords with î, the phrase search off.
        QCOMPARE(window->Words().HeadwordAt(9), u"cîine"_s);
        QVERIFY(!MainWindowControlsByName(*window).phraseSearchBox->isChecked());
        QVERIFY(!MainWindowControlsByName(*window).searchButton->isVisible());
        QTRY_VERIFY(MainWindowControlsByName(*window).inputBox->hasFocus());
        // The first entry is translated into the pane, which is on screen once placed.
        QTRY_VERIFY(PaneWindow().isVisible());
        // "abac" is row 0 and its one sense in the fixture is "cash", so the pane must hold both
        // words.
        QVERIFY(PaneText().contains(u"abac"_s));
        QVERIFY(PaneText().contains(u"cash"_s));
    }

    void settingsWrittenAtExitAreReadAtTheNextStart() {
        MainWindowFixture fixture;
        {
            // The inner block destroys the window before the file is read, because part of the
            // settings is written only at the window's end.
            auto window = fixture.Start();
            window->move(150, 120);
            window->resize(500, 380);
            // Waits until the move has taken effect, since the position at closing is the one
            // expected in the file.
            QTRY_COMPARE(window->pos(), QPoint(150, 120));
            window->ApplySpellingVariant(Spelling::WithA);
            QTest::mouseClick(MainWindowControlsByName(*window).directionButton, Qt::LeftButton);
            // The direction switch starts a delayed lookup; it is left to finish so that it does
            // not run into the closing.
            QTRY_VERIFY(!MainWindowControlsByName(*window).resolveTimer->isActive());
            // The way a user leaves: the pane writes first, then the window at its end.
            window->close();
            QVERIFY(!PaneWindow().isVisible());
        }
        const QString ini = fixture.ReadSettings();
        // An exact comparison: a missing, extra, repeated or reordered section fails.
        QCOMPARE(Sections(ini), (QStringList{u"SizeT"_s, u"PositionT"_s, u"Size"_s, u"Position"_s,
                                             u"Lang"_s, u"grid"_s}));
        // The defaults passed below (0 and an empty string) differ from the expected values, so a
        // missing key cannot pass. Asking for "lang" where the file has "Lang" also relies on
        // section names being matched without regard to case.
        const IniFile file(fixture.SettingsPath());
        QCOMPARE(file.ReadInteger(u"Size"_s, u"Width"_s, 0), 500);
        QCOMPARE(file.ReadInteger(u"Size"_s, u"Height"_s, 0), 380);
        QVERIFY(file.ReadInteger(u"Size"_s, u"gridHeight"_s, 0) > 100);
        QCOMPARE(file.ReadInteger(u"Position"_s, u"X"_s, 0), 150);
        QCOMPARE(file.ReadInteger(u"Position"_s, u"Y"_s, 0), 120);
        QCOMPARE(file.ReadString(u"lang"_s, u"limba"_s, {}), u"2"_s);
        QCOMPARE(file.ReadString(u"lang"_s, u"tranlang"_s, {}), u"1"_s);
        QCOMPARE(file.ReadString(u"lang"_s, u"dia"_s, {}), u"a"_s);

        // The second start uses the same folder and so reads what the first one wrote: limba=2
        // with tranlang=1 gives English as the source.
        auto window = fixture.Start();
        QCOMPARE(window->size(), QSize(500, 380));
        QTRY_COMPARE(window->pos(), QPoint(150, 120));
        QCOMPARE(window->windowTitle(), u"VELTA (Direction: English - Romanian)"_s);
        // English source: the plain English headwords, whatever the spelling, and Romanian
        // verbs with their prefix.
        QCOMPARE(window->Words().HeadwordAt(0), u"cash"_s);
        QTest::keyClicks(MainWindowControlsByName(*window).inputBox, u"go"_s);
        // Enter translates the current entry, not the typed text, so the list must have reached
        // "go" before the key is sent.
        QTRY_COMPARE(window->Words().CurrentHeadword(), u"go"_s);
        QTest::keyClick(MainWindowControlsByName(*window).inputBox, Qt::Key_Return);
        QTRY_VERIFY(PaneText().contains(u"a merge"_s));
        // Back to Romanian: its headwords in the spelling with â.
        window->SwitchDirection();
        // The stored dia=a had no visible effect while the source was English; it shows here,
        // where "cîine" is listed as "câine".
        QCOMPARE(window->Words().HeadwordAt(9), u"câine"_s);
    }

    // A settings file named in other letter case is the one file every part uses.
    void anUpperCaseSettingsFileIsTheOnlyOneWritten() {
        MainWindowFixture fixture;
        const QString upper = QDir(fixture.Folder()).filePath(u"VELTA.INI"_s);
        {
            // The block closes the file, so its text is written out before the window reads it.
            QFile file(upper);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[grid]\nRowHeight=23\n");
        }
        {
            // The path comes from SettingsFilePathIn, not from the fixture's SettingsPath(), which
            // spells the name in lower case and would mean a second file on a case-sensitive file
            // system. That is also why Start() is not used.
            DictionaryPreload preload(SettingsFilePathIn(fixture.Folder()), fixture.Folder());
            auto window = std::make_unique<MainWindow>(SettingsFilePathIn(fixture.Folder()),
                                                       fixture.Folder(), preload);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            window->close();
        }
        // QDir's name filters ignore case unless told otherwise, so "*.ini" would find a stray
        // "velta.ini" as well as the upper-case file.
        QCOMPARE(
            QDir(fixture.Folder())
                .entryList({u"*.ini"_s}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
            QStringList{u"VELTA.INI"_s});
        const IniFile file(upper);
        // The row height written by hand must survive the window's own writing, and the width
        // below proves that this writing went to the same file.
        QCOMPARE(file.ReadInteger(u"grid"_s, u"RowHeight"_s, 0), 23);
        QVERIFY(file.ReadInteger(u"Size"_s, u"Width"_s, 0) > 0);
    }

    void unwritableSettingsFileShowsOneMessage() {
        MainWindowFixture fixture;
        // The folder "missing" is never created, so the file can be neither read nor created
        // there.
        const QString settings = QDir(fixture.Folder()).filePath(u"missing/velta.ini"_s);
        DictionaryPreload preload(settings, fixture.Folder());
        auto window = std::make_unique<MainWindow>(settings, fixture.Folder(), preload);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->size(), QSize(630, 419));
        MessageBoxCatcher catcher;
        window->close();  // the pane's write fails without a word
        // The window's own write happens on destruction, so it is destroyed here, while the
        // catcher still exists. Comparing the whole list of texts shows that the pane's failure
        // added no box.
        window.reset();
        QCOMPARE(catcher.Texts(), QStringList{u"Unable to save changes in .ini file!"_s});
        QCOMPARE(catcher.boxes.front().icon, QMessageBox::NoIcon);
    }

    void dictionaryThatCannotBeOpenedGivesOneErrorAndAnEmptyWindow() {
        QTemporaryDir folder;
        WriteUnreadableDictionary(folder);
        QFile ini(folder.filePath(u"velta.ini"_s));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Lang]\nlimba=2\ntranlang=1\n");
        // Closed by hand because the object lives on for its fileName(); the text must be on disk
        // before the preload and the window use the path.
        ini.close();

        MessageBoxCatcher catcher;
        DictionaryPreload preload(ini.fileName(), folder.path());
        auto window = std::make_unique<MainWindow>(ini.fileName(), folder.path(), preload);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes.front().title, u"VELTA"_s);
        QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);
        QCOMPARE(window->Words().Count(), 0);
        // The file asks for English as the source, yet with no dictionary the caption shows the
        // default direction.
        QCOMPARE(window->windowTitle(), u"VELTA (Directia: Romana-Engleza)"_s);
        QCOMPARE(PaneText(), QString());

        // Typing positions nothing and reports nothing; a lookup reports its own error.
        QTest::keyClicks(MainWindowControlsByName(*window).inputBox, u"ab"_s);
        // Once the timer has stopped, its handler has had its turn, so an unchanged box count
        // means that positioning reported nothing.
        QTRY_VERIFY(!MainWindowControlsByName(*window).positionTimer->isActive());
        QCOMPARE(catcher.boxes.size(), 1);
        QTest::keyClick(MainWindowControlsByName(*window).inputBox, Qt::Key_Return);
        QTRY_COMPARE(catcher.boxes.size(), 2);
        QVERIFY(window->isVisible());

        // The direction of the settings file is kept for the next start.
        window->close();
        window.reset();
        // Still "2", although the caption showed the other direction: the failed start must not
        // overwrite the stored choice.
        QCOMPARE(IniFile(ini.fileName()).ReadString(u"lang"_s, u"limba"_s, {}), u"2"_s);
    }

    // The program opens the dictionary and reads the list during the splash's pause.
    void aListReadInAdvanceIsTheOneTheSettingsAskForAtCreation() {
        MainWindowFixture fixture;
        fixture.WriteSettings("[lang]\nlimba=2\ntranlang=1\n");
        {
            // Read() is not called on this preload, so the window has to open the dictionary and
            // read the list itself.
            DictionaryPreload preload(fixture.SettingsPath(), fixture.Folder());
            MainWindow window(fixture.SettingsPath(), fixture.Folder(), preload);
            QCOMPARE(window.Words().Count(), MainWindowFixture::EnglishWords().size());
            QCOMPARE(window.Words().HeadwordAt(0), u"cash"_s);
            QVERIFY(PaneText().contains(u"abac"_s));
        }
        // The direction changed in the file meanwhile: the list the file now asks for.
        DictionaryPreload preload(fixture.SettingsPath(), fixture.Folder());
        // Read() takes the English list, 12 words, while the file still says limba=2. After the
        // rewrite the window must show the 30 Romanian words instead, spelled without diacritics,
        // so a list read in advance counts only while it matches the settings.
        preload.Read();
        fixture.WriteSettings("[lang]\nlimba=1\ntranlang=2\ndia=d\n");
        MainWindow window(fixture.SettingsPath(), fixture.Folder(), preload);
        QCOMPARE(window.Words().Count(), MainWindowFixture::RomanianWords().size());
        QCOMPARE(window.Words().HeadwordAt(9), u"ciine"_s);
    }

    // Stored codes that name no table or column: the error the list would meet, in a box, and
    // an empty list.
    void storedLanguagesThatNameNoTableGiveTheirError_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("error");
        // Each row spoils one key and keeps the others valid. The stored code ends up in a table
        // or column name: limba=3 asks for "lista3", tranlang=x for "Partex", dia=q for "cuvintq".
        QTest::newRow("limba") << QByteArray("[lang]\nlimba=3\ntranlang=2\n")
                               << u"no such table: lista3"_s;
        QTest::newRow("tranlang") << QByteArray("[lang]\nlimba=1\ntranlang=x\n")
                                  << u"no such table: Partex"_s;
        QTest::newRow("dia") << QByteArray("[lang]\nlimba=1\ntranlang=2\ndia=q\n")
                             << u"no such column: cuvintq"_s;
    }
    void storedLanguagesThatNameNoTableGiveTheirError() {
        QFETCH(QByteArray, settings);
        QFETCH(QString, error);
        MainWindowFixture fixture;
        fixture.WriteSettings(settings);
        MessageBoxCatcher catcher;
        auto window = fixture.Start();
        QTRY_COMPARE(catcher.boxes.size(), 1);
        // The box may say more than the database's error, so the text is searched, and the whole
        // of it is printed on failure.
        QVERIFY2(catcher.boxes.front().text.contains(error),
                 qPrintable(catcher.boxes.front().text));
        QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);
        QCOMPARE(window->Words().Count(), 0);
    }

    void anErrorMetInAdvanceIsShownWhenTheWindowOpensTheDictionary() {
        QTemporaryDir folder;
        WriteUnreadableDictionary(folder);
        const QString ini = folder.filePath(u"velta.ini"_s);

        MessageBoxCatcher catcher;
        // The error as the window meets it itself, and as met in advance.
        QStringList shownWithout;
        {
            // Read() is skipped here, so the window meets the error itself; its texts are the
            // pattern for the second half.
            DictionaryPreload unread(ini, folder.path());
            MainWindow window(ini, folder.path(), unread);
            shownWithout = catcher.Texts();
        }
        catcher.boxes.clear();
        DictionaryPreload preload(ini, folder.path());
        preload.Read();
        // Gives the event loop time to show a box, so that finding none means Read() kept the
        // error to itself.
        QTest::qWait(100);
        QVERIFY(catcher.boxes.isEmpty());
        MainWindow window(ini, folder.path(), preload);
        // Constructing the window must bring up the stored error with the same words, and exactly
        // once.
        QCOMPARE(catcher.Texts(), shownWithout);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(window.Words().Count(), 0);
    }
};

// Supplies main(). The .moc file has to be included after the class because a Q_OBJECT class
// declared in a .cpp file needs its meta-object code in the same unit.
VELTA_GUI_TEST_MAIN(LifecycleTest)
#include "LifecycleTest.moc"
