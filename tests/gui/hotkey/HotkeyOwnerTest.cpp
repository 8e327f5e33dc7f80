// The hotkey owner with a fake window system: what it registers, what it forwards, and what it
// does when the Settings window is missing.
#include <QGuiApplication>
#include <QTest>

#include "Fakes.h"
#include "SettingsFixture.h"
#include "hotkey/HotkeyOwner.h"
#include "hotkey/VirtualKey.h"
#include "platform/InputPlatform.h"
#include "platform/x11/X11KeyMap.h"

// Drives a real HotkeyOwner against a recording grabber and launcher and compares the exact log of
// calls and user messages it leaves. Each test makes an Owner, writes settings if it needs them,
// then calls Create, as registration happens during construction from the settings at that moment.
// Presses enter through the fake grabber and come out as HotkeyMessage events on a CaptureTarget
// widget, which the owner finds by its caption. The last two tests leave the owner aside and check
// the key tables and the real platform objects. The metatype declaration lets LaunchResult be a
// column of a test's data table.
Q_DECLARE_METATYPE(LaunchResult)

namespace {

// The log stands first and the window last, so that on destruction the window goes first and its
// final Unregister still has a log to write to. The struct must stay where it was built: the fakes
// hold references to the log, and the pause and message callbacks hold pointers into it.
struct Owner {
    EventLog log;
    SettingsFixture settings;
    // Both fakes belong to the HotkeyOwner; these pointers are null before Create and dangle once
    // window is reset.
    FakeGrabber* grabber = nullptr;
    FakeLauncher* launcher = nullptr;
    QStringList messages;
    std::unique_ptr<HotkeyOwner> window;

    // prepare runs before the HotkeyOwner is built, the last chance to change how the grabber
    // answers the first registration.
    void Create(const std::function<void(FakeGrabber&)>& prepare = {}) {
        auto fakeGrabber = std::make_unique<FakeGrabber>(log);
        auto fakeLauncher = std::make_unique<FakeLauncher>(log);
        grabber = fakeGrabber.get();
        launcher = fakeLauncher.get();
        if (prepare) prepare(*grabber);
        window = std::make_unique<HotkeyOwner>(
            HotkeyOwnerServices{std::move(fakeGrabber), std::move(fakeLauncher), log.Pause(),
                                [this](const QString& text) { messages.append(text); },
                                settings.Path(), QStringLiteral("/opt/velta/")});
    }
};

// Equals the default atom of FakeGrabber, so an expected log line can name the id.
constexpr std::uint32_t kAtom = 0xC001;

}  // namespace

class HotkeyOwnerTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void registersCombinationFromSettings_data();
    void registersCombinationFromSettings();
    void registrationFailuresAreReported();
    void unsupportedSessionIsToldOnce();
    void pressesMatchingTheCombinationAreForwarded();
    void reregistrationUnregistersPausesAndRegistersAnew();
    void reregistrationToNoKeyAtAllForwardsAsCapture();
    void missingSettingsWindowStartsTheProgram_data();
    void missingSettingsWindowStartsTheProgram();
    void destructionUnregisters();
    void keyBoxCodesAndX11KeysAgree_data();
    void keyBoxCodesAndX11KeysAgree();
    void otherDisplayPlatformSaysWhy();
};

// The modifiers add up from alt 1, ctrl 2, shift 4 and win 8: ctrl with alt gives 3, all four give
// 15. The default Ctrl+Alt+V belongs to the missing file only; a file that stores just a key gets
// no modifiers.
void HotkeyOwnerTest::registersCombinationFromSettings_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::newRow("no settings file: Ctrl+Alt+V") << QByteArray() << 3 << 86;
    QTest::newRow("Q alone, as stored") << QByteArray("[shortcut]\nkey=81\n") << 0 << 81;
    QTest::newRow("ctrl and alt, T")
        << QByteArray("[shortcut]\nctrl=1\nalt=1\nkey=84\n") << 3 << 84;
    QTest::newRow("all four, 7") << QByteArray(
                                        "[shortcut]\nctrl=1\nshift=1\nalt=1\nwin=1\nkey=55\n")
                                 << 15 << 55;
    // Section and key names ignore case, -1 counts as set, "yes" is no number and leaves ctrl off,
    // and $51 is hexadecimal for 81. That leaves shift alone, 4.
    QTest::newRow("values as the file format reads them")
        << QByteArray("[SHORTCUT]\nShift=-1\nctrl=yes\nkey=$51\n") << 4 << 81;
}

void HotkeyOwnerTest::registersCombinationFromSettings() {
    QFETCH(QByteArray, ini);
    QFETCH(int, modifiers);
    QFETCH(int, key);
    Owner owner;
    // An empty ini writes nothing, which is how the first row gets its defaults.
    if (!ini.isEmpty()) owner.settings.Write(ini);
    owner.Create();
    QCOMPARE(owner.log.entries,
             QStringList({QStringLiteral("RegistrationId hookservicehotkey"),
                          QStringLiteral("Register %1 %2 %3").arg(kAtom).arg(modifiers).arg(key)}));
    QVERIFY(owner.messages.isEmpty());
}

void HotkeyOwnerTest::registrationFailuresAreReported() {
    Owner owner;
    owner.Create([](FakeGrabber& grabber) {
        // Atom 0 means that no id was obtained; together with the refusal, both steps fail and
        // each must give its own message, in this order.
        grabber.atom = 0;
        grabber.refuse = true;
    });
    // Registration is still attempted, under id 0.
    QCOMPARE(owner.log.entries.last(), QStringLiteral("Register 0 3 86"));
    QCOMPARE(owner.messages, QStringList({QStringLiteral("GlobalAddAtom Error"),
                                          QStringLiteral("RegisterHotKey Error")}));

    // Each attempt reports again; no retry in between.
    owner.messages.clear();
    owner.window->RequestReregistration();
    QCOMPARE(owner.messages, QStringList({QStringLiteral("GlobalAddAtom Error"),
                                          QStringLiteral("RegisterHotKey Error")}));
}

void HotkeyOwnerTest::unsupportedSessionIsToldOnce() {
    Owner owner;
    owner.Create([](FakeGrabber& grabber) { grabber.unsupported = QStringLiteral("no hotkeys"); });
    owner.window->RequestReregistration();
    QCOMPARE(owner.messages, QStringList({QStringLiteral("no hotkeys")}));
    // The match is case-sensitive and ends in a space, so neither "RegistrationId" nor
    // "Unregister" can trip it; only a real Register call would.
    QVERIFY(!owner.log.entries.join(u'\n').contains(QLatin1String("Register ")));
}

// A combination holds the modifiers in the low 16 bits and the key above them: 3 + 84 * 65536 =
// 5505027. The owner compares this whole number with the registered one.
void HotkeyOwnerTest::pressesMatchingTheCombinationAreForwarded() {
    Owner owner;
    owner.settings.Write("[shortcut]\nctrl=1\nalt=1\nkey=84\n");
    owner.Create();
    // Starts with the right word but must get nothing: the whole caption has to match.
    CaptureTarget foreignCaption(QStringLiteral("Settings window"));
    CaptureTarget settings(QStringLiteral("sETTINGS"));  // never shown, caption case ignored

    const std::uint32_t combination = hotkey::Combination(3, 84);
    QCOMPARE(combination, 3u + 84u * 65536u);
    owner.grabber->Press(kAtom, combination);
    owner.grabber->Press(12345, combination);  // the id is not compared
    owner.grabber->Press(kAtom, hotkey::Combination(2, 84));
    owner.grabber->Press(kAtom, hotkey::Combination(3, 81));
    // One extra bit turns modifiers 3 into 19, which is enough for the press to be dropped.
    owner.grabber->Press(kAtom, combination | 0x10);

    using Message = QPair<std::uint32_t, std::uint32_t>;
    // Two of the five presses arrive, both under id 0 whatever id they came with.
    QCOMPARE(settings.received, QList<Message>({{0u, combination}, {0u, combination}}));
    QVERIFY(foreignCaption.received.isEmpty());
    QVERIFY(!owner.log.entries.join(u'\n').contains(QLatin1String("Open")));
}

void HotkeyOwnerTest::reregistrationUnregistersPausesAndRegistersAnew() {
    Owner owner;
    owner.Create();
    CaptureTarget settings(QStringLiteral("Settings"));
    owner.settings.Write("[shortcut]\nctrl=1\nkey=81\n");
    // Drops the entries of the first registration, so that the comparison below sees the second
    // alone.
    owner.log.entries.clear();

    owner.window->RequestReregistration();
    QCOMPARE(owner.log.entries,
             QStringList({QStringLiteral("Unregister %1").arg(kAtom), QStringLiteral("pause 1000"),
                          QStringLiteral("RegistrationId hookservicehotkey"),
                          QStringLiteral("Register %1 2 81").arg(kAtom)}));
    // The request itself (0, 0) is no press of Ctrl+Q, and a press of the old combination
    // queued before the change no longer matches.
    owner.grabber->Press(kAtom, hotkey::Combination(3, 86));
    QVERIFY(settings.received.isEmpty());
    owner.grabber->Press(kAtom, hotkey::Combination(2, 81));
    QCOMPARE(settings.received.size(), 1);
}

// With key 0 and no modifiers the registered combination is 0, the same as the one the request
// carries. The request therefore passes for a press and reaches the Settings window as a capture.
void HotkeyOwnerTest::reregistrationToNoKeyAtAllForwardsAsCapture() {
    Owner owner;
    owner.Create();
    CaptureTarget settings(QStringLiteral("Settings"));
    owner.settings.Write("[shortcut]\nctrl=0\nkey=0\ndispkey=\n");
    owner.window->RequestReregistration();
    using Message = QPair<std::uint32_t, std::uint32_t>;
    QCOMPARE(settings.received, QList<Message>({{0u, 0u}}));
}

void HotkeyOwnerTest::missingSettingsWindowStartsTheProgram_data() {
    QTest::addColumn<LaunchResult>("result");
    QTest::addColumn<bool>("windowAppears");
    QTest::addColumn<QString>("message");
    // The folder given in Create with the program name added; the first three failures put it on
    // the message's second line.
    const QString path = QStringLiteral("/opt/velta/velta");
    QTest::newRow("not found") << LaunchResult::FileNotFound << false
                               << QStringLiteral("The specified file was not found.\n") + path;
    QTest::newRow("invalid") << LaunchResult::InvalidProgram << false
                             << QStringLiteral(
                                    "The .EXE file is invalid (non-Win32 .EXE or "
                                    "error in .EXE image)\n") +
                                    path;
    QTest::newRow("sharing") << LaunchResult::SharingViolation << false
                             << QStringLiteral("A sharing violation occurred.\n") + path;
    QTest::newRow("resources") << LaunchResult::OutOfResources << false
                               << QStringLiteral(
                                      "The operating system is out of memory or resources.");
    QTest::newRow("memory") << LaunchResult::OutOfMemory << false
                            << QStringLiteral(
                                   "There was not enough memory to complete the operation.");
    // The window comes into being during Open, so the look after the pause finds it.
    QTest::newRow("started, window found at the second look")
        << LaunchResult::Started << true << QString();
    // A program that started but shows no window is passed over in silence.
    QTest::newRow("started, still no window") << LaunchResult::Started << false << QString();
}

void HotkeyOwnerTest::missingSettingsWindowStartsTheProgram() {
    QFETCH(LaunchResult, result);
    QFETCH(bool, windowAppears);
    QFETCH(QString, message);
    Owner owner;
    owner.Create();
    owner.launcher->result = result;
    // Lives outside the callback so that the window is still there when the owner looks again and
    // when its messages are counted.
    std::unique_ptr<CaptureTarget> started;
    if (windowAppears) {
        owner.launcher->onOpen = [&] {
            started = std::make_unique<CaptureTarget>(QStringLiteral("Settings"));
        };
    }
    owner.log.entries.clear();

    owner.grabber->Press(kAtom, hotkey::Combination(3, 86));

    // The pause follows every Open, even one that failed.
    QCOMPARE(owner.log.entries, QStringList({QStringLiteral("Open /opt/velta/velta in /opt/velta/"),
                                             QStringLiteral("pause 1000")}));
    QCOMPARE(owner.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // The press that started the program is not lost: the new window gets it, once.
    if (started) QCOMPARE(started->received.size(), 1);
}

void HotkeyOwnerTest::destructionUnregisters() {
    Owner owner;
    owner.Create();
    // The log outlives the window, so what the destructor did can still be read.
    owner.window.reset();
    QCOMPARE(owner.log.entries.last(), QStringLiteral("Unregister %1").arg(kAtom));
}

void HotkeyOwnerTest::keyBoxCodesAndX11KeysAgree_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("capital") << QStringLiteral("Q") << 81;
    QTest::newRow("small letter") << QStringLiteral("q") << 81;
    QTest::newRow("digit") << QStringLiteral("7") << 55;
    // A shifted character gives the code of its key, here the same 55 as the digit 7.
    QTest::newRow("shifted digit") << QStringLiteral("&") << 55;
    QTest::newRow("punctuation") << QStringLiteral(";") << 0xBA;
    QTest::newRow("quote") << QStringLiteral("\"") << 0xDE;
    QTest::newRow("space") << QStringLiteral(" ") << 0x20;
    QTest::newRow("empty box") << QString() << 0;
    // Text that no key types gives 0, just as an empty box does.
    QTest::newRow("no key types it") << QStringLiteral(u"ă") << 0;
}

void HotkeyOwnerTest::keyBoxCodesAndX11KeysAgree() {
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(int(vk::KeyCodeForText(text)), code);
    // Whatever the Settings window stores must be a key the X11 side can grab.
    QCOMPARE(x11::KeysymsForVirtualKey(code).empty(), code == 0);
}

void HotkeyOwnerTest::otherDisplayPlatformSaysWhy() {
    // Run again with "-platform offscreen" by the test list.
    const QString platform = QGuiApplication::platformName();
    // QSKIP leaves the test here, so on X11 no real grabber is created.
    if (platform == QLatin1String("xcb")) QSKIP("runs on a display platform other than X11");
    auto grabber = CreateHotkeyGrabber();
    QVERIFY(grabber->UnsupportedReason().contains(platform));
    // An unsupported grabber must refuse even a plain key, besides giving its reason.
    QVERIFY(!grabber->Register(1, 0, 'Q'));
    QVERIFY(!CreateKeySynthesizer()->UnsupportedReason().isEmpty());
}

// Where Qt Widgets is linked this macro creates a QApplication, without which no CaptureTarget
// could be built.
QTEST_MAIN(HotkeyOwnerTest)
#include "HotkeyOwnerTest.moc"
