#include <QTimer>

#include "../hotkey/Fakes.h"
#include "MainWindowControlsByName.h"
#include "MainWindowFixture.h"
#include "bus/MainWindowBus.h"
#include "hotkey/HotkeyMessage.h"
#include "hotkey/HotkeyOwner.h"
#include "hotkey/SettingsWindow.h"

// The bus's calls on the real windows. A call returns once its translation is shown, and it
// waits for it with the events running and the user's input handled.
class BusCallTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The hotkey's capture is not held back by a call that waits: it runs inside the wait, its
    // text takes the box, and the call returns once that text is translated. The capture
    // reads this program's own focused box, where the user selected a word meanwhile.
    void aCaptureWhileABusCallWaits() {
        MainWindowFixture fixture;
        fixture.WriteSettings("[shortcut]\nctrl=1\nalt=1\nkey=84\n");
        auto window = fixture.Start();
        EventLog log;
        SettingsWindow settings(*window, FakeCapture(log), fixture.SettingsPath());
        auto grabber = std::make_unique<FakeGrabber>(log);
        FakeGrabber& keys = *grabber;
        HotkeyOwner hotkeys(HotkeyOwnerServices{
            std::move(grabber), std::make_unique<FakeLauncher>(log), log.Pause(),
            [](const QString&) {}, fixture.SettingsPath(), fixture.Folder()});
        settings.SetHotkeyOwner(&hotkeys);
        const BusActions actions = MainWindowBusActions(*window, settings, hotkeys);

        bool inCall = false;
        bool pressedDuringCall = false;
        QString boxAfterCapture;
        QTimer::singleShot(0, this, [&] {
            pressedDuringCall = inCall;
            QLineEdit& box = *MainWindowControlsByName(*window).inputBox;
            box.setText(u"apă"_s);
            box.selectAll();
            keys.Press(keys.atom, hotkey::Combination(3, 84));
            boxAfterCapture = box.text();
        });
        inCall = true;
        actions.lookup(u"casă"_s);
        inCall = false;

        QVERIFY(pressedDuringCall);
        QCOMPARE(boxAfterCapture, u"apă"_s);
        QVERIFY(!log.entries.join(u'\n').contains(u"read selection"_s));
        QVERIFY(!window->ResolutionPending());
        QCOMPARE(window->InputText(), u"apă"_s);
        QCOMPARE(window->Words().CurrentHeadword(), u"apă"_s);
        QVERIFY(PaneText().contains(u"water"_s));
    }
};

VELTA_GUI_TEST_MAIN(BusCallTest)
#include "BusCallTest.moc"
