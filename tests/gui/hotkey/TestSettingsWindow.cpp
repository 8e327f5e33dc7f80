// The Settings window on a real display: what "Set" stores and asks for, the spelling "Set",
// and what the placement storage keeps across shows and restarts.
#include <QCheckBox>
#include <QDir>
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
    EventLog log;
    SettingsFixture settings;
    FakeMainForm main{&log};
    FakeGrabber* grabber = nullptr;
    std::unique_ptr<SettingsWindow> form1;
    std::unique_ptr<HotkeyOwner> form2;

    Rig() { Restart(); }

    // A new run on the same settings file: the windows are made as at start-up.
    void Restart() {
        form2.reset();
        form1.reset();
        form1 = std::make_unique<SettingsWindow>(main, Capture(), settings.Path());
        auto fakeGrabber = std::make_unique<FakeGrabber>(log);
        grabber = fakeGrabber.get();
        form2 = std::make_unique<HotkeyOwner>(HotkeyOwnerServices{
            std::move(fakeGrabber), std::make_unique<FakeLauncher>(log), log.Pause(),
            [this](const QString& text) { log.Add(QStringLiteral("message ") + text); },
            settings.Path(), settings.Folder()});
        log.entries.clear();
    }

    CaptureServices Capture() {
        return {
            std::make_unique<FakeClipboard>(log), std::make_unique<FakeKeys>(log), log.Pause(),
            [this](const QString& reason) { log.Add(QStringLiteral("GetLastError ") + reason); }};
    }

    void Show() {
        form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
    }

    QString Value(const QString& section, const QString& key) const {
        return IniFile(settings.Path()).ReadString(section, key, QStringLiteral("<none>"));
    }
};

}  // namespace

class TestSettingsWindow : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void controlsComeFromShortcutSettings();
    void setStoresTheHotkeyAndRegistersItAnew_data();
    void setStoresTheHotkeyAndRegistersItAnew();
    void setWithNothingChosenRunsACapture();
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
    rig.Restart();
    SettingsWindow& form = *rig.form1;
    QCOMPARE(form.windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(form.size(), QSize(297, 162));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(form.CheckBox1()->isChecked());
    QVERIFY(!form.CheckBox2()->isChecked());
    QVERIFY(!form.CheckBox3()->isChecked());
    QVERIFY(form.CheckBox4()->isChecked());
    QCOMPARE(form.Edit1()->text(), QStringLiteral("T"));
    QCOMPARE(form.rbI()->text(), QStringLiteral(u"utilizeaza \"î\" din \"i\" "));
    QCOMPARE(form.rbA()->text(), QStringLiteral(u"utilizează \"â\" din \"a\""));
}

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
    SettingsWindow& form = *rig.form1;
    form.CheckBox1()->setChecked(ctrl);
    form.CheckBox2()->setChecked(shift);
    form.CheckBox3()->setChecked(alt);
    form.Edit1()->setText(box);

    QTest::mouseClick(form.SetBtn(), Qt::LeftButton);

    // Keys written in order, into a file that had none.
    QVERIFY2(rig.settings.Read().startsWith(stored), rig.settings.Read().constData());
    QCOMPARE(rig.log.entries,
             QStringList({QStringLiteral("Unregister 49153"), QStringLiteral("pause 1000"),
                          QStringLiteral("AddAtom hookservicehotkey"),
                          QStringLiteral("Register 49153 ") + registered}));
    QVERIFY(!form.isVisible());
    QVERIFY(rig.main.spellings.isEmpty());
}

void TestSettingsWindow::setWithNothingChosenRunsACapture() {
    Rig rig;
    rig.form1->Edit1()->clear();
    rig.form1->SetBtnClick();
    QCOMPARE(rig.Value(QStringLiteral("shortcut"), QStringLiteral("key")), QStringLiteral("0"));
    QCOMPARE(rig.Value(QStringLiteral("shortcut"), QStringLiteral("dispkey")), QString());
    // Modifiers 0 and key 0 are what the request itself carries, so it passes as a press.
    QCOMPARE(rig.main.timer3Armed, 1);
}

void TestSettingsWindow::setOnAnUnwritableFileStoresNothing() {
    Rig rig;
    QVERIFY(QDir().mkpath(rig.settings.Path()));  // a folder where the file should be
    rig.Show();
    rig.form1->CheckBox1()->setChecked(true);
    try {
        rig.form1->SetBtnClick();
        QFAIL("the write went through");
    } catch (const IniWriteError& error) {
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Unable to write to ") + rig.settings.Path());
    }
    QVERIFY(rig.form1->isVisible());
    QVERIFY(rig.log.entries.isEmpty());
}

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
    QTest::mouseClick(rig.form1->findChild<QRadioButton*>(radio), Qt::LeftButton);
    QTest::mouseClick(rig.form1->Button1(), Qt::LeftButton);
    QCOMPARE(rig.main.spellings, QList<Spelling>{spelling});
    QVERIFY(!rig.form1->isVisible());
}

void TestSettingsWindow::firstShowIsCentredOnDiacritice() {
    Rig rig;
    rig.Show();
    SettingsWindow& form = *rig.form1;
    QCOMPARE(form.PageControl1()->currentWidget(), form.TabSheet2());
    QVERIFY(form.rbI()->isChecked());
    const QPoint centre = form.screen()->availableGeometry().center();
    QVERIFY2((form.frameGeometry().center() - centre).manhattanLength() < 40,
             qPrintable(QStringLiteral("window at %1,%2").arg(form.x()).arg(form.y())));
}

void TestSettingsWindow::placementIsKeptAcrossShowsAndRestarts() {
    Rig rig;
    rig.Show();
    rig.form1->rbA()->setChecked(true);
    rig.form1->PageControl1()->setCurrentWidget(rig.form1->TabSheet1());
    rig.form1->move(40, 60);
    QTRY_COMPARE(rig.form1->pos(), QPoint(40, 60));
    const QRect placed = rig.form1->geometry();
    rig.form1->close();  // the close button: nothing applied
    QVERIFY(rig.main.spellings.isEmpty());

    rig.Restart();
    rig.Show();
    SettingsWindow& form = *rig.form1;
    QVERIFY(form.rbA()->isChecked());
    QVERIFY(!form.rbI()->isChecked());
    QCOMPARE(form.PageControl1()->currentWidget(), form.TabSheet1());
    QTRY_COMPARE(form.geometry(), placed);

    // Destroyed while shown and unsaved since: the storage saves then.
    form.rbN()->setChecked(true);
    rig.Restart();
    QCOMPARE(rig.Value(QStringLiteral("settings"), QStringLiteral("rbN.Checked")),
             QStringLiteral("1"));
}

void TestSettingsWindow::closingWithoutSetKeepsTheStoredHotkey() {
    Rig rig;
    rig.settings.Write("[shortcut]\nshift=1\nkey=84\ndispkey=T\n");
    rig.Restart();
    rig.Show();
    rig.form1->CheckBox1()->setChecked(true);
    rig.form1->Edit1()->setText(QStringLiteral("Z"));
    rig.form1->close();
    QCOMPARE(rig.Value(QStringLiteral("shortcut"), QStringLiteral("ctrl")),
             QStringLiteral("<none>"));
    QVERIFY(rig.log.entries.isEmpty());  // no registration either

    rig.Show();  // same run: what the user left
    QVERIFY(rig.form1->CheckBox1()->isChecked());
    QCOMPARE(rig.form1->Edit1()->text(), QStringLiteral("Z"));
    rig.Restart();  // next run: what is stored
    QVERIFY(!rig.form1->CheckBox1()->isChecked());
    QCOMPARE(rig.form1->Edit1()->text(), QStringLiteral("T"));
}

void TestSettingsWindow::neverShownStoresNothing() {
    Rig rig;
    rig.settings.Write("[Lang]\nlimba=1\n");
    rig.Restart();
    rig.Restart();
    QCOMPARE(rig.settings.Read(), QByteArray("[Lang]\nlimba=1\n"));
}

QTEST_MAIN(TestSettingsWindow)
#include "TestSettingsWindow.moc"
