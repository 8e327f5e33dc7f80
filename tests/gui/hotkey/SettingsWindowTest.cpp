// The Settings window on a real display: what "Set" stores and asks for, the spelling "Set",
// and what the placement storage keeps across shows and restarts.
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include "Fakes.h"
#include "MainWindowControlsByName.h"
#include "MessageBoxCatcher.h"
#include "SettingsFixture.h"
#include "hotkey/HotkeyOwner.h"
#include "hotkey/SettingsWindow.h"
#include "settings/IniFile.h"

namespace {

// The Settings window and the hotkey owner, on fakes, sharing one settings file.
struct Rig {
    // Declared first so that it is destroyed last: the fakes and callbacks in the members below
    // write to it for as long as they live.
    EventLog log;
    SettingsFixture settings;
    FakeMainWindow main{&log};
    // Not owned: the hotkey owner holds the fake. Each Restart replaces it, so a test has to set
    // it up after its last restart.
    FakeGrabber* grabber = nullptr;
    std::unique_ptr<SettingsWindow> settingsWindow;
    // Declared after the window, so it is destroyed first, in the same order that Restart uses.
    std::unique_ptr<HotkeyOwner> hotkeyOwner;

    Rig() { Restart(); }

    // A new run on the same settings file: the windows are made as at start-up.
    void Restart() {
        // Both old objects go before a new one is made, so what the window saves on destruction is
        // already in the file when the next window reads it.
        hotkeyOwner.reset();
        settingsWindow.reset();
        settingsWindow = std::make_unique<SettingsWindow>(main, Capture(), settings.Path());
        auto fakeGrabber = std::make_unique<FakeGrabber>(log);
        // Taken before the move below, which leaves fakeGrabber null.
        grabber = fakeGrabber.get();
        hotkeyOwner = std::make_unique<HotkeyOwner>(HotkeyOwnerServices{
            std::move(fakeGrabber), std::make_unique<FakeLauncher>(log), log.Pause(),
            [this](const QString& text) { log.Add(QStringLiteral("message ") + text); },
            settings.Path(), settings.Folder()});
        // The window is made before the owner exists, so the link between them can only be set
        // here.
        settingsWindow->SetHotkeyOwner(hotkeyOwner.get());
        // Drops what start-up logged, so a test compares only the calls it caused itself.
        log.entries.clear();
    }

    // The fake selection offers "casa". Failure reasons go into the same log as the other events,
    // so their order can be checked too.
    CaptureServices Capture() {
        return FakeCapture(log, QStringLiteral("casa"), [this](const QString& reason) {
            log.Add(QStringLiteral("GetLastError ") + reason);
        });
    }

    // Clicks and key presses need a window that is really on screen, hence the wait. QVERIFY
    // returns from this function only, so a failed wait marks the test as failed but does not stop
    // its caller.
    void Show() {
        settingsWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(settingsWindow.get()));
    }

    QString Value(const QString& section, const QString& key) const {
        return IniFile(settings.Path()).ReadString(section, key, QStringLiteral("<none>"));
    }
};

}  // namespace

// Every test builds its own Rig, so no windows or log entries carry over from one to the next. A
// slot ending in _data supplies rows, and Qt Test runs the slot of the same name once for each
// row.
class SettingsWindowTest : public QObject {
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
    void theCopyPathIsOffUntilTurnedOn();
};

void SettingsWindowTest::controlsComeFromShortcutSettings() {
    Rig rig;
    // The Rig constructor has already made a window by now, so the settings take effect only
    // through the Restart that follows.
    rig.settings.Write("[shortcut]\nctrl=1\nwin=1\nkey=84\ndispkey=T\n");
    rig.Restart();
    SettingsWindow& window = *rig.settingsWindow;
    QCOMPARE(window.windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(window.size(), QSize(297, 162));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // CheckBox1 to CheckBox4 stand for ctrl, shift, alt and win. The file sets ctrl and win to 1
    // and leaves the other two out, so a missing key must read as unchecked.
    QVERIFY(Named<QCheckBox>(window, "CheckBox1")->isChecked());
    QVERIFY(!Named<QCheckBox>(window, "CheckBox2")->isChecked());
    QVERIFY(!Named<QCheckBox>(window, "CheckBox3")->isChecked());
    QVERIFY(Named<QCheckBox>(window, "CheckBox4")->isChecked());
    QCOMPARE(Named<QLineEdit>(window, "Edit1")->text(), QStringLiteral("T"));
    // Captions are compared letter for letter, so the space that ends this one counts.
    QCOMPARE(Named<QRadioButton>(window, "rbI")->text(),
             QStringLiteral(u"utilizeaza \"î\" din \"i\" "));
    QCOMPARE(Named<QRadioButton>(window, "rbA")->text(),
             QStringLiteral(u"utilizează \"â\" din \"a\""));
}

void SettingsWindowTest::setStoresTheHotkeyAndRegistersItAnew_data() {
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("registered");
    // The last column is the modifier sum and the key code. As in RegisterHotKey, alt is 1, ctrl 2
    // and shift 4: CTRL + Q gives 2 and 81, the code of 'Q', while ALT + SHIFT + 7 gives 1 + 4 = 5
    // and 55, the code of '7'.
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

void SettingsWindowTest::setStoresTheHotkeyAndRegistersItAnew() {
    QFETCH(bool, ctrl);
    QFETCH(bool, shift);
    QFETCH(bool, alt);
    QFETCH(QString, box);
    QFETCH(QByteArray, stored);
    QFETCH(QString, registered);
    Rig rig;
    rig.Show();
    SettingsWindow& window = *rig.settingsWindow;
    Named<QCheckBox>(window, "CheckBox1")->setChecked(ctrl);
    Named<QCheckBox>(window, "CheckBox2")->setChecked(shift);
    Named<QCheckBox>(window, "CheckBox3")->setChecked(alt);
    Named<QLineEdit>(window, "Edit1")->setText(box);

    // A real click, so the button's connection is covered as well as the saving behind it.
    QTest::mouseClick(Named<QPushButton>(window, "SetBtn"), Qt::LeftButton);

    // Keys written in order, into a file that had none.
    QVERIFY2(rig.settings.Read().startsWith(stored), rig.settings.Read().constData());
    // The whole list is compared, so an extra, missing or reordered call fails. The old
    // registration is released first, then comes the pause of 1000, and only then is the new
    // combination registered under the same id.
    QCOMPARE(rig.log.entries,
             QStringList({QStringLiteral("Unregister 49153"), QStringLiteral("pause 1000"),
                          QStringLiteral("RegistrationId hookservicehotkey"),
                          QStringLiteral("Register 49153 ") + registered}));
    // A successful "Set" closes the window. It leaves the spelling alone, which has its own
    // button.
    QVERIFY(!window.isVisible());
    QVERIFY(rig.main.spellings.isEmpty());
}

void SettingsWindowTest::setWithoutAKeyStoresNothingAndSaysWhy() {
    Rig rig;
    rig.Show();
    Named<QLineEdit>(*rig.settingsWindow, "Edit1")->clear();
    rig.settingsWindow->SaveHotkey();
    // Not even the modifiers are written: the missing key is noticed before the first write, so
    // the file never holds half a hotkey.
    QVERIFY(rig.settings.Read().isEmpty());
    QVERIFY(rig.log.entries.isEmpty());  // no registration asked for
    QVERIFY(QToolTip::text().contains(QLatin1String("Type the hotkey's key")));
    // The window stays open so that the user can type the key the tip asks for.
    QVERIFY(rig.settingsWindow->isVisible());
}

void SettingsWindowTest::keyBoxRefusesWhatNoKeyRegisters() {
    Rig rig;
    rig.Show();
    QLineEdit& box = *Named<QLineEdit>(*rig.settingsWindow, "Edit1");
    box.clear();
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("t"));
    QCOMPARE(box.text(), QStringLiteral("t"));
    // With "t" selected, an accepted letter would replace it. The unchanged text below therefore
    // shows a refusal, not merely a box that is already full.
    box.selectAll();
    // Typed as a Romanian keyboard types it: a key event carrying the letter.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral(u"ă"));
    // sendEvent returns only after the box has handled the key, so the text and the tip can be
    // checked at once.
    QCoreApplication::sendEvent(&box, &press);
    // The key that was there stays, and the box says why.
    QCOMPARE(box.text(), QStringLiteral("t"));
    // The tip has to quote the refused letter itself, not just say that something was refused.
    QVERIFY(QToolTip::text().contains(QStringLiteral(u"\u201că\u201d")));
    // A key that types nothing says so too, with or without modifiers.
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_F5), QKeyCombination(Qt::ControlModifier, Qt::Key_F12),
          QKeyCombination(Qt::Key_Insert)}) {
        QTest::keyClick(&box, key.key(), key.keyboardModifiers());
        // The expected name is built from the same combination, modifiers included, so for the
        // second key the tip must begin with a quoted name such as "Ctrl+F12".
        const QString name = QKeySequence(key).toString(QKeySequence::NativeText);
        QVERIFY2(QToolTip::text().startsWith(u'\u201c' + name + u'\u201d'),
                 qPrintable(QToolTip::text()));
        QCOMPARE(box.text(), QStringLiteral("t"));
    }
    // Escape closes the window, as in any dialog.
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(!rig.settingsWindow->isVisible());
}

void SettingsWindowTest::refusedSetKeepsThePreviousHotkey() {
    Rig rig;
    rig.settings.Write("[shortcut]\nctrl=1\nkey=84\ndispkey=T\n");
    rig.Restart();
    rig.Show();
    // Set after Restart, which made a new fake, and only for Q, so the old hotkey can still be
    // registered again.
    rig.grabber->refusedKey = 'Q';
    SettingsWindow& window = *rig.settingsWindow;
    Named<QCheckBox>(window, "CheckBox1")->setChecked(false);
    Named<QLineEdit>(window, "Edit1")->setText(QStringLiteral("Q"));
    window.SaveHotkey();
    // The first three entries are the release, the pause and the id, as in the test of a
    // successful "Set". Then Q without modifiers (0 81) is tried and refused, the user is told,
    // and the old CTRL + T (2 84) is registered again.
    QCOMPARE(rig.log.entries.mid(3), QStringList({QStringLiteral("Register 49153 0 81"),
                                                  QStringLiteral("message RegisterHotKey Error"),
                                                  QStringLiteral("Register 49153 2 84")}));
    // One registration stands at the end, the restored one.
    QCOMPARE(rig.grabber->registered, 1);
    // The file must hold the old hotkey too; otherwise the next start would ask for the refused
    // one.
    QCOMPARE(rig.Value(QStringLiteral("shortcut"), QStringLiteral("key")), QStringLiteral("84"));
    QCOMPARE(rig.Value(QStringLiteral("shortcut"), QStringLiteral("ctrl")), QStringLiteral("1"));
    // The controls go back as well, so the window shows the hotkey that is really registered.
    QVERIFY(Named<QCheckBox>(window, "CheckBox1")->isChecked());
    QCOMPARE(Named<QLineEdit>(window, "Edit1")->text(), QStringLiteral("T"));
    QVERIFY(window.isVisible());
}

void SettingsWindowTest::setOnAnUnwritableFileStoresNothing() {
    Rig rig;
    // A folder cannot be opened for writing by anyone, so this fails even when the tests run as
    // root, for whom a read-only file would still be writable.
    QVERIFY(QDir().mkpath(rig.settings.Path()));  // a folder where the file should be
    rig.Show();
    Named<QCheckBox>(*rig.settingsWindow, "CheckBox1")->setChecked(true);
    // Calling SaveHotkey directly lets the exception reach the test. With a click it is turned
    // into a message box, as checked further down.
    try {
        rig.settingsWindow->SaveHotkey();
        QFAIL("the write went through");
    } catch (const IniWriteError& error) {
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Unable to write to ") + rig.settings.Path());
    }
    QVERIFY(rig.settingsWindow->isVisible());
    // The write comes before any registration call, so when it fails the registered hotkey is left
    // untouched.
    QVERIFY(rig.log.entries.isEmpty());

    // A real click says so in one box, and the window stays open.
    const MessageBoxCatcher catcher;
    QTest::mouseClick(Named<QPushButton>(*rig.settingsWindow, "SetBtn"), Qt::LeftButton);
    QTRY_COMPARE(catcher.boxes.size(), 1);
    // Waits on after the first box, so that a second one for the same failure would be caught by
    // the comparison below.
    QTest::qWait(200);
    QCOMPARE(catcher.Texts(),
             QStringList{QStringLiteral("Unable to write to ") + rig.settings.Path()});
    QVERIFY(rig.settingsWindow->isVisible());
    QVERIFY(rig.log.entries.isEmpty());
}

void SettingsWindowTest::spellingSetAppliesTheChosenVariant_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<Spelling>("spelling");
    QTest::newRow("rbN") << QStringLiteral("rbN") << Spelling::WithoutDiacritics;
    QTest::newRow("rbI") << QStringLiteral("rbI") << Spelling::WithI;
    QTest::newRow("rbA") << QStringLiteral("rbA") << Spelling::WithA;
}

void SettingsWindowTest::spellingSetAppliesTheChosenVariant() {
    QFETCH(QString, radio);
    QFETCH(Spelling, spelling);
    Rig rig;
    rig.Show();
    QTest::mouseClick(rig.settingsWindow->findChild<QRadioButton*>(radio), Qt::LeftButton);
    QTest::mouseClick(Named<QPushButton>(*rig.settingsWindow, "Button1"), Qt::LeftButton);
    // Comparing with a list of one also fails if the spelling was applied twice.
    QCOMPARE(rig.main.spellings, QList<Spelling>{spelling});
    QVERIFY(!rig.settingsWindow->isVisible());
}

void SettingsWindowTest::firstShowIsCentredOnDiacritice() {
    Rig rig;
    rig.Show();
    SettingsWindow& window = *rig.settingsWindow;
    // Nothing is stored yet, so the tab and the radio button checked here are the defaults.
    QCOMPARE(Named<QTabWidget>(window, "PageControl1")->currentWidget(),
             Named<QWidget>(window, "TabSheet2"));
    QVERIFY(Named<QRadioButton>(window, "rbI")->isChecked());
    const QPoint centre = window.screen()->availableGeometry().center();
    // manhattanLength adds the horizontal and vertical distances: 20 across and 15 down make 35
    // and pass, 20 and 20 make 40 and fail. The frame is measured, title bar included.
    QVERIFY2((window.frameGeometry().center() - centre).manhattanLength() < 40,
             qPrintable(QStringLiteral("window at %1,%2").arg(window.x()).arg(window.y())));
}

void SettingsWindowTest::placementIsKeptAcrossShowsAndRestarts() {
    Rig rig;
    rig.Show();
    Named<QRadioButton>(*rig.settingsWindow, "rbA")->setChecked(true);
    Named<QTabWidget>(*rig.settingsWindow, "PageControl1")
        ->setCurrentWidget(Named<QWidget>(*rig.settingsWindow, "TabSheet1"));
    rig.settingsWindow->move(40, 60);
    // The window manager carries out a move in its own time, so the position is polled. The
    // geometry is read only after it has arrived.
    QTRY_COMPARE(rig.settingsWindow->pos(), QPoint(40, 60));
    const QRect placed = rig.settingsWindow->geometry();
    rig.settingsWindow->close();  // the close button: nothing applied
    QVERIFY(rig.main.spellings.isEmpty());

    rig.Restart();
    rig.Show();
    SettingsWindow& window = *rig.settingsWindow;
    QVERIFY(Named<QRadioButton>(window, "rbA")->isChecked());
    QVERIFY(!Named<QRadioButton>(window, "rbI")->isChecked());
    QCOMPARE(Named<QTabWidget>(window, "PageControl1")->currentWidget(),
             Named<QWidget>(window, "TabSheet1"));
    // Polled again, since the restored position also goes through the window manager.
    QTRY_COMPARE(window.geometry(), placed);

    // Destroyed while shown and unsaved since: the storage saves then.
    Named<QRadioButton>(window, "rbN")->setChecked(true);
    // This destroys the object that "window" refers to, so the result is read from the file and
    // the reference must not be used again.
    rig.Restart();
    QCOMPARE(rig.Value(QStringLiteral("settings"), QStringLiteral("rbN.Checked")),
             QStringLiteral("1"));
}

void SettingsWindowTest::closingWithoutSetKeepsTheStoredHotkey() {
    Rig rig;
    rig.settings.Write("[shortcut]\nshift=1\nkey=84\ndispkey=T\n");
    rig.Restart();
    rig.Show();
    Named<QCheckBox>(*rig.settingsWindow, "CheckBox1")->setChecked(true);
    Named<QLineEdit>(*rig.settingsWindow, "Edit1")->setText(QStringLiteral("Z"));
    rig.settingsWindow->close();
    QCOMPARE(rig.Value(QStringLiteral("shortcut"), QStringLiteral("ctrl")),
             QStringLiteral("<none>"));
    QVERIFY(rig.log.entries.isEmpty());  // no registration either

    rig.Show();  // same run: what the user left
    QVERIFY(Named<QCheckBox>(*rig.settingsWindow, "CheckBox1")->isChecked());
    QCOMPARE(Named<QLineEdit>(*rig.settingsWindow, "Edit1")->text(), QStringLiteral("Z"));
    rig.Restart();  // next run: what is stored
    QVERIFY(!Named<QCheckBox>(*rig.settingsWindow, "CheckBox1")->isChecked());
    QCOMPARE(Named<QLineEdit>(*rig.settingsWindow, "Edit1")->text(), QStringLiteral("T"));
}

void SettingsWindowTest::neverShownStoresNothing() {
    Rig rig;
    rig.settings.Write("[Lang]\nlimba=1\n");
    rig.Restart();
    // The first restart makes a window on the written file. This one destroys it without its ever
    // being shown, the moment when a shown window would save its placement.
    rig.Restart();
    QCOMPARE(rig.settings.Read(), QByteArray("[Lang]\nlimba=1\n"));
}

void SettingsWindowTest::theCopyPathIsOffUntilTurnedOn() {
    Rig rig;
    // The program in front publishes nothing, and would copy "casa" on Ctrl+C.
    auto services = FakeCapture(rig.log);
    // With no published selection, the simulated copy is the only way left to get at the text.
    static_cast<FakeSelection&>(*services.selection).published = {};
    auto& keys = static_cast<FakeKeys&>(*services.keys);
    auto& clipboard = static_cast<FakeClipboard&>(*services.clipboard);
    // Plays the program in front: when the copy keys arrive, it puts "casa" on the clipboard. The
    // lambda and the references stay valid after services is moved, since that hands over pointers
    // and not the fakes themselves.
    keys.onCopy = [&clipboard] { clipboard.TakenBy(QStringLiteral("casa")); };
    // Replaces the rig's own window, because the fakes have to be passed in at construction. No
    // hotkey owner is set on it; the test needs only captures and the check box.
    rig.settingsWindow =
        std::make_unique<SettingsWindow>(rig.main, std::move(services), rig.settings.Path());
    // Not shown: while our own window is active a capture takes our own selection.
    SettingsWindow& window = *rig.settingsWindow;
    auto* box = Named<QCheckBox>(window, "copyPathBox");
    QVERIFY(!box->isChecked());
    QVERIFY(Named<QLabel>(window, "copyPathNote")->text().contains(QLatin1String("terminals")));
    window.CaptureSelection();
    // "down 17" is logged only when the copy keys are simulated: absent here, present once the box
    // is on.
    QVERIFY(!rig.log.entries.contains(QStringLiteral("down 17")));
    QCOMPARE(rig.main.told, QStringList{QStringLiteral("Nothing selected")});

    // The box is stored by the click itself, without "Set". The next capture uses the new state at
    // once, in the same window.
    box->click();
    QCOMPARE(rig.Value(QStringLiteral("shortcut"), QStringLiteral("copypath")),
             QStringLiteral("1"));
    window.CaptureSelection();
    QVERIFY(rig.log.entries.contains(QStringLiteral("down 17")));
    QCOMPARE(rig.main.edit.text(), QStringLiteral("casa"));

    rig.Restart();
    QVERIFY(Named<QCheckBox>(*rig.settingsWindow, "copyPathBox")->isChecked());
    // Turning it off writes an explicit 0 and does not remove the key.
    Named<QCheckBox>(*rig.settingsWindow, "copyPathBox")->click();
    QCOMPARE(rig.Value(QStringLiteral("shortcut"), QStringLiteral("copypath")),
             QStringLiteral("0"));
}

QTEST_MAIN(SettingsWindowTest)
#include "SettingsWindowTest.moc"
