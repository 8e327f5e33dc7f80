// The Settings window on a real display: what "Set" stores and asks for, the spelling "Set",
// and what the placement storage keeps across shows and restarts.
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "Fakes.h"
#include "SettingsFixture.h"
#include "hotkey/HotkeyOwner.h"
#include "hotkey/SettingsWindow.h"
#include "settings/IniFile.h"

namespace {

// The Settings window and the hotkey owner, on fakes, sharing one settings file.
struct Rig {
    // The log and the settings file outlive each restart, as a user's file outlives a run; the
    // window and the owner are replaced. The two pointers come last so that they are destroyed
    // before the fakes they use, the owner first, as in Restart.
    EventLog log;
    SettingsFixture settings;
    FakeMainWindow main{&log};
    // Points into the current owner's grabber, so Restart replaces it; anything set on it earlier
    // is lost.
    FakeGrabber* grabber = nullptr;
    std::unique_ptr<SettingsWindow> settingsWindow;
    std::unique_ptr<HotkeyOwner> hotkeyOwner;

    Rig() { Restart(); }

    // A new run on the same settings file: the windows are made as at start-up.
    void Restart() {
        // Both old objects must go before new ones are made. The window can save its placement
        // while being destroyed, and a plain assignment would build the new window, which reads
        // the file, before the old one had written it.
        hotkeyOwner.reset();
        settingsWindow.reset();
        settingsWindow = std::make_unique<SettingsWindow>(main, Capture(), settings.Path());
        auto fakeGrabber = std::make_unique<FakeGrabber>(log);
        // Taken before the move below, which leaves the local pointer null.
        grabber = fakeGrabber.get();
        hotkeyOwner = std::make_unique<HotkeyOwner>(HotkeyOwnerServices{
            std::move(fakeGrabber), std::make_unique<FakeLauncher>(log), log.Pause(),
            [this](const QString& text) { log.Add(QStringLiteral("message ") + text); },
            settings.Path(), settings.Folder()});
        // Drops what start-up logged, so a test sees only the steps it causes itself.
        log.entries.clear();
    }

    CaptureServices Capture() {
        return FakeCapture(log, QStringLiteral("casa"), [this](const QString& reason) {
            log.Add(QStringLiteral("GetLastError ") + reason);
        });
    }

    // A failed QVERIFY here returns from Show alone: the test is marked as failed but its
    // remaining lines still run.
    void Show() {
        settingsWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(settingsWindow.get()));
    }

    QString Value(const QString& section, const QString& key) const {
        return IniFile(settings.Path()).ReadString(section, key, QStringLiteral("<none>"));
    }
};

}  // namespace

// Drives the real Settings window and hotkey owner through their controls, then checks three
// places: the settings file, the shared log of registrations and messages, and the spellings the
// main window received. Tests that need stored settings write the file and call Restart, since the
// Rig's constructor has already started a run without them.
class TestSettingsWindow : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void controlsComeFromShortcutSettings();
    void setStoresTheHotkeyAndRegistersItAnew_data();
    void setStoresTheHotkeyAndRegistersItAnew();
    void setWithoutAKeyStoresNothingAndSaysWhy();
    void keyBoxRefusesWhatNoKeyRegisters();
    void refusedSetKeepsThePreviousHotkey();
    void setOnAnUnwritableFileStoresNothing();
    void spellingSetAppliesTheChosenVariant_data();
    void spellingSetAppliesTheChosenVariant();
    void firstShowIsCentredOnDiacritice();
    void placementIsKeptAcrossShowsAndRestarts();
    void closingWithoutSetKeepsTheStoredHotkey();
    void neverShownStoresNothing();
};

void TestSettingsWindow::controlsComeFromShortcutSettings() {
    Rig rig;
    rig.settings.Write("[shortcut]\nctrl=1\nwin=1\nkey=84\ndispkey=T\n");
    // Needed for the file to count: the window made by the constructor was built before it was
    // written.
    rig.Restart();
    SettingsWindow& form = *rig.settingsWindow;
    QCOMPARE(form.windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(form.size(), QSize(297, 162));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(form.CtrlBox()->isChecked());
    // Shift and Alt are absent from the file, and a missing modifier reads as unchecked.
    QVERIFY(!form.ShiftBox()->isChecked());
    QVERIFY(!form.AltBox()->isChecked());
    QVERIFY(form.WinBox()->isChecked());
    QCOMPARE(form.KeyBox()->text(), QStringLiteral("T"));
    // The space at the end belongs to the label and must match too.
    QCOMPARE(form.ISpellingRadio()->text(), QStringLiteral(u"utilizeaza \"î\" din \"i\" "));
    QCOMPARE(form.ASpellingRadio()->text(), QStringLiteral(u"utilizează \"â\" din \"a\""));
}

// The "registered" column is the modifier sum and the key code as the grabber logs them. Alt
// counts 1, Ctrl 2 and Shift 4, so Ctrl + Q gives "2 81" and Alt + Shift + 7 gives 1 + 4, "5 55".
void TestSettingsWindow::setStoresTheHotkeyAndRegistersItAnew_data() {
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("registered");
    QTest::newRow("CTRL + Q") << true << false << false << QStringLiteral("Q")
                              << QByteArray(
                                     "[shortcut]\nctrl=1\nshift=0\nalt=0\nwin=0\nkey=81\n"
                                     "dispkey=Q\n")
                              << QStringLiteral("2 81");
    QTest::newRow("ALT + SHIFT + 7") << false << true << true << QStringLiteral("7")
                                     << QByteArray(
                                            "[shortcut]\nctrl=0\nshift=1\nalt=1\nwin=0\n"
                                            "key=55\ndispkey=7\n")
                                     << QStringLiteral("5 55");
}

void TestSettingsWindow::setStoresTheHotkeyAndRegistersItAnew() {
    QFETCH(bool, ctrl);
    QFETCH(bool, shift);
    QFETCH(bool, alt);
    QFETCH(QString, box);
    QFETCH(QByteArray, stored);
    QFETCH(QString, registered);
    Rig rig;
    rig.Show();
    SettingsWindow& form = *rig.settingsWindow;
    form.CtrlBox()->setChecked(ctrl);
    form.ShiftBox()->setChecked(shift);
    form.AltBox()->setChecked(alt);
    form.KeyBox()->setText(box);

    QTest::mouseClick(form.SetHotkeyButton(), Qt::LeftButton);

    // Keys written in order, into a file that had none.
    QVERIFY2(rig.settings.Read().startsWith(stored), rig.settings.Read().constData());
    // The old hotkey is released first, then comes a pause, and the new one is registered under
    // the same id, 49153.
    QCOMPARE(rig.log.entries,
             QStringList({QStringLiteral("Unregister 49153"), QStringLiteral("pause 1000"),
                          QStringLiteral("AddAtom hookservicehotkey"),
                          QStringLiteral("Register 49153 ") + registered}));
    // Success closes the window, and this Set must not apply a spelling as well.
    QVERIFY(!form.isVisible());
    QVERIFY(rig.main.spellings.isEmpty());
}

void TestSettingsWindow::setWithoutAKeyStoresNothingAndSaysWhy() {
    Rig rig;
    rig.Show();
    // The box is emptied because it does not start out empty, even without a settings file.
    rig.settingsWindow->KeyBox()->clear();
    rig.settingsWindow->SaveHotkey();
    QVERIFY(rig.settings.Read().isEmpty());
    QVERIFY(rig.log.entries.isEmpty());  // no registration asked for
    QVERIFY(rig.settingsWindow->KeyRefusal().contains(QLatin1String("Type the hotkey's key")));
    // The window stays open so that the user can read the refusal and type a key.
    QVERIFY(rig.settingsWindow->isVisible());
}

void TestSettingsWindow::keyBoxRefusesWhatNoKeyRegisters() {
    Rig rig;
    rig.Show();
    QLineEdit& box = *rig.settingsWindow->KeyBox();
    box.clear();
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("t"));
    QCOMPARE(box.text(), QStringLiteral("t"));
    // With the whole text selected, an accepted letter would replace the "t", so an unchanged box
    // proves that the letter was refused.
    box.selectAll();
    // Typed as a Romanian keyboard types it: a key event carrying the letter.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral(u"ă"));
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the box can be checked on the next line.
    QCoreApplication::sendEvent(&box, &press);
    // The key that was there stays, and the box says why.
    QCOMPARE(box.text(), QStringLiteral("t"));
    QVERIFY(rig.settingsWindow->KeyRefusal().contains(QStringLiteral(u"\u201că\u201d")));
}

void TestSettingsWindow::refusedSetKeepsThePreviousHotkey() {
    Rig rig;
    rig.settings.Write("[shortcut]\nctrl=1\nkey=84\ndispkey=T\n");
    rig.Restart();
    rig.Show();
    // Set after Restart, which made a new grabber; on the earlier one it would have no effect.
    rig.grabber->refusedKey = 'Q';
    SettingsWindow& window = *rig.settingsWindow;
    window.CtrlBox()->setChecked(false);
    window.KeyBox()->setText(QStringLiteral("Q"));
    window.SaveHotkey();
    // The first three entries are the release, pause and atom steps of any Set. Then Q without
    // modifiers is refused, the user is told, and Ctrl + T (2 84) is registered again, so a
    // refusal does not leave the user without a hotkey.
    QCOMPARE(rig.log.entries.mid(3), QStringList({QStringLiteral("Register 49153 0 81"),
                                                  QStringLiteral("message RegisterHotKey Error"),
                                                  QStringLiteral("Register 49153 2 84")}));
    QCOMPARE(rig.grabber->registered, 1);
    QCOMPARE(rig.hotkeyOwner->KeyCode(), 84);
    // The file must agree with the hotkey in force, so a restart does not try the refused one.
    QCOMPARE(rig.Value(QStringLiteral("shortcut"), QStringLiteral("key")), QStringLiteral("84"));
    QCOMPARE(rig.Value(QStringLiteral("shortcut"), QStringLiteral("ctrl")), QStringLiteral("1"));
    // The controls return to the stored hotkey as well, undoing the unchecked Ctrl and the typed
    // Q, while the window stays open for another try.
    QVERIFY(window.CtrlBox()->isChecked());
    QCOMPARE(window.KeyBox()->text(), QStringLiteral("T"));
    QVERIFY(window.isVisible());
}

void TestSettingsWindow::setOnAnUnwritableFileStoresNothing() {
    Rig rig;
    // A folder at that path makes the write fail whatever rights the test runs with, which a
    // read-only file would not ensure.
    QVERIFY(QDir().mkpath(rig.settings.Path()));  // a folder where the file should be
    rig.Show();
    rig.settingsWindow->CtrlBox()->setChecked(true);
    try {
        // Called directly rather than by a click, because Qt does not support exceptions passing
        // through its event handling. The key box keeps its starting key, so the call gets past
        // the missing-key refusal and reaches the write.
        rig.settingsWindow->SaveHotkey();
        QFAIL("the write went through");
    } catch (const IniWriteError& error) {
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Unable to write to ") + rig.settings.Path());
    }
    QVERIFY(rig.settingsWindow->isVisible());
    // The write comes before any registration step, so when it fails the hotkey in force has not
    // even been released.
    QVERIFY(rig.log.entries.isEmpty());
}

// The first column is the radio button's object name, by which the test finds it.
void TestSettingsWindow::spellingSetAppliesTheChosenVariant_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<Spelling>("spelling");
    QTest::newRow("rbN") << QStringLiteral("rbN") << Spelling::WithoutDiacritics;
    QTest::newRow("rbI") << QStringLiteral("rbI") << Spelling::WithI;
    QTest::newRow("rbA") << QStringLiteral("rbA") << Spelling::WithA;
}

void TestSettingsWindow::spellingSetAppliesTheChosenVariant() {
    QFETCH(QString, radio);
    QFETCH(Spelling, spelling);
    Rig rig;
    rig.Show();
    QTest::mouseClick(rig.settingsWindow->findChild<QRadioButton*>(radio), Qt::LeftButton);
    QTest::mouseClick(rig.settingsWindow->SetSpellingButton(), Qt::LeftButton);
    // Comparing the whole list also proves that the spelling is applied once, not once for the
    // radio click and again for Set.
    QCOMPARE(rig.main.spellings, QList<Spelling>{spelling});
    QVERIFY(!rig.settingsWindow->isVisible());
}

void TestSettingsWindow::firstShowIsCentredOnDiacritice() {
    Rig rig;
    rig.Show();
    SettingsWindow& form = *rig.settingsWindow;
    // With nothing stored, the window opens on the spelling tab with the "î" variant chosen.
    QCOMPARE(form.Pages()->currentWidget(), form.SpellingTab());
    QVERIFY(form.ISpellingRadio()->isChecked());
    const QPoint centre = form.screen()->availableGeometry().center();
    // The distance is the horizontal offset plus the vertical one, so 20 and 19 pass but 20 and 20
    // do not. The slack allows for window frames and rounding, and the frame is included in the
    // centre.
    QVERIFY2((form.frameGeometry().center() - centre).manhattanLength() < 40,
             qPrintable(QStringLiteral("window at %1,%2").arg(form.x()).arg(form.y())));
}

void TestSettingsWindow::placementIsKeptAcrossShowsAndRestarts() {
    Rig rig;
    rig.Show();
    rig.settingsWindow->ASpellingRadio()->setChecked(true);
    rig.settingsWindow->Pages()->setCurrentWidget(rig.settingsWindow->HotkeyTab());
    rig.settingsWindow->move(40, 60);
    // A window manager may carry out the move later, so the position is polled. The geometry must
    // be read only after it has settled, or the wrong rectangle would be expected below.
    QTRY_COMPARE(rig.settingsWindow->pos(), QPoint(40, 60));
    const QRect placed = rig.settingsWindow->geometry();
    rig.settingsWindow->close();  // the close button: nothing applied
    QVERIFY(rig.main.spellings.isEmpty());

    rig.Restart();
    rig.Show();
    SettingsWindow& form = *rig.settingsWindow;
    // Choosing a radio button is remembered as part of the placement even though its Set was not
    // pressed and no spelling was applied.
    QVERIFY(form.ASpellingRadio()->isChecked());
    QVERIFY(!form.ISpellingRadio()->isChecked());
    QCOMPARE(form.Pages()->currentWidget(), form.HotkeyTab());
    // Polled again, as the restored window may also reach its place some time after it is shown.
    QTRY_COMPARE(form.geometry(), placed);

    // Destroyed while shown and unsaved since: the storage saves then.
    form.NoDiacriticsRadio()->setChecked(true);
    // The window is still open here, so only its destruction inside Restart can write the new
    // choice.
    rig.Restart();
    QCOMPARE(rig.Value(QStringLiteral("settings"), QStringLiteral("rbN.Checked")),
             QStringLiteral("1"));
}

void TestSettingsWindow::closingWithoutSetKeepsTheStoredHotkey() {
    Rig rig;
    rig.settings.Write("[shortcut]\nshift=1\nkey=84\ndispkey=T\n");
    rig.Restart();
    rig.Show();
    rig.settingsWindow->CtrlBox()->setChecked(true);
    rig.settingsWindow->KeyBox()->setText(QStringLiteral("Z"));
    rig.settingsWindow->close();
    // The file had no ctrl key to begin with; closing must not add one, not even as 0.
    QCOMPARE(rig.Value(QStringLiteral("shortcut"), QStringLiteral("ctrl")),
             QStringLiteral("<none>"));
    QVERIFY(rig.log.entries.isEmpty());  // no registration either

    rig.Show();  // same run: what the user left
    // Closing only hides the window, so its unsaved edits are still there when the same object is
    // shown again.
    QVERIFY(rig.settingsWindow->CtrlBox()->isChecked());
    QCOMPARE(rig.settingsWindow->KeyBox()->text(), QStringLiteral("Z"));
    rig.Restart();  // next run: what is stored
    // The new window fills its controls from the file, where Ctrl is missing and the key is T, so
    // the unsaved edits are gone.
    QVERIFY(!rig.settingsWindow->CtrlBox()->isChecked());
    QCOMPARE(rig.settingsWindow->KeyBox()->text(), QStringLiteral("T"));
}

void TestSettingsWindow::neverShownStoresNothing() {
    Rig rig;
    rig.settings.Write("[Lang]\nlimba=1\n");
    // Two restarts destroy two unshown windows: the one made before the file was written and the
    // one that read it. Neither may add placement keys, so the file must stay the same byte for
    // byte.
    rig.Restart();
    rig.Restart();
    QCOMPARE(rig.settings.Read(), QByteArray("[Lang]\nlimba=1\n"));
}

// Supplies main() with the Qt application the widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestSettingsWindow)
#include "TestSettingsWindow.moc"
