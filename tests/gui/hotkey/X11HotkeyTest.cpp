// The X11 side on a real X server: grabs in every lock state, a combination held by another
// client, re-registration from the Settings window, a keyboard remap, the own-window lookup
// next to another program's "Settings" window, and starting the program by its full path.
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "Fakes.h"
#include "MainWindowControlsByName.h"
#include "ProcessTools.h"
#include "SettingsFixture.h"
#include "hotkey/HotkeyOwner.h"
#include "hotkey/SettingsWindow.h"
#include "platform/DetachedProgramLauncher.h"
#include "platform/InputPlatform.h"
#include "platform/OwnWindowLookup.h"
#include "platform/x11/X11HotkeyGrabber.h"

// Lets LaunchResult be used as a test data column and read back with QFETCH.
Q_DECLARE_METATYPE(LaunchResult)

namespace {

// Qt's own connection, so key events for the grabs arrive through Qt's event loop. nativeInterface
// gives null on other platforms, which is why initTestCase has to skip there.
xcb_connection_t* QtConnection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Another X client, as a different program would be.
class OtherClient {
  public:
    // A null display name means the one in DISPLAY, the server that Qt uses too. As a separate
    // connection it counts as a separate client, so its grabs conflict with those made on Qt's.
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr)) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(m_connection);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, 'q');
        // One symbol can sit on several key codes; the first is taken, and 0 if the layout has no
        // q. The list is allocated by the library and has to be freed by the caller.
        m_q = codes ? codes[0] : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
    }
    // Disconnecting also makes the server drop every grab this client still holds.
    ~OtherClient() { xcb_disconnect(m_connection); }

    // True when granted; false on BadAccess.
    bool GrabQ(std::uint16_t modifiers) {
        // The checked request waits for the server's answer, so the result is settled on return.
        // Modifiers match exactly: q with Caps Lock on is a different grab from plain q.
        xcb_generic_error_t* error = xcb_request_check(
            m_connection, xcb_grab_key_checked(m_connection, 0, m_root, modifiers, m_q,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        const bool granted = error == nullptr;
        std::free(error);
        return granted;
    }
    void UngrabQ(std::uint16_t modifiers) {
        xcb_ungrab_key(m_connection, m_q, m_root, modifiers);
        // An ungrab has no reply to wait for, so without the flush it could stay in the output
        // buffer.
        xcb_flush(m_connection);
    }

  private:
    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_keycode_t m_q;
};

using Press = QPair<std::uint32_t, std::uint32_t>;

// xdotool sends the key through the X server, so it meets the grabs as a typed key would.
void Key(const QString& keys) { RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}); }

}  // namespace

// These tests press real keys and change the real keyboard map, so each has to leave the lock keys
// and the map as it found them.
class X11HotkeyTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void pressesArriveWhateverTheLockKeys();
    void combinationHeldElsewhereIsRefused();
    void setGrabsTheNewCombinationAndFreesTheOld();
    void keyboardRemapIsFollowed();
    void otherProgramsSettingsWindowIsNoTarget();
    void programIsStartedByItsFullPathOnly_data();
    void programIsStartedByItsFullPathOnly();
};

void X11HotkeyTest::initTestCase() {
    // A skip in initTestCase skips all the tests of the class.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
}

void X11HotkeyTest::pressesArriveWhateverTheLockKeys() {
    X11HotkeyGrabber grabber(QtConnection());
    QList<Press> presses;
    grabber.SetPressHandler([&](std::uint32_t id, std::uint32_t c) { presses.append({id, c}); });
    const std::uint32_t atom = grabber.RegistrationId(QStringLiteral("hookservicehotkey"));
    QVERIFY(atom != 0);
    // The same name must give the same id again, or a later release could not name the earlier
    // registration.
    QCOMPARE(grabber.RegistrationId(QStringLiteral("hookservicehotkey")), atom);
    QVERIFY(grabber.Register(atom, 0, 'Q'));
    QVERIFY(grabber.Register(atom, 2, 'T'));

    Key(QStringLiteral("q"));
    // The second value packs the modifiers into the low 16 bits and the key code above them. 'Q'
    // is 81, so plain Q arrives as 81 * 65536 = 5308416, and CTRL + T as 84 * 65536 + 2 = 5505026.
    QTRY_COMPARE(presses, QList<Press>({{atom, 'Q' << 16}}));
    // Starting with both locks off, q is pressed under Caps Lock, then under both locks, and
    // ctrl+t under Num Lock alone. Each lock key is pressed twice in all, which puts it back.
    Key(QStringLiteral("Caps_Lock"));
    Key(QStringLiteral("q"));
    Key(QStringLiteral("Num_Lock"));
    Key(QStringLiteral("q"));
    Key(QStringLiteral("Caps_Lock"));
    Key(QStringLiteral("ctrl+t"));
    Key(QStringLiteral("Num_Lock"));
    Key(QStringLiteral("t"));        // not the combination
    Key(QStringLiteral("shift+q"));  // nor this
    Key(QStringLiteral("q"));
    // The last q closes the sequence: events keep their order, so a wrongly reported t or shift+q
    // would already be in the list when it arrives.
    QTRY_COMPARE(presses.size(), 5);
    QCOMPARE(presses, QList<Press>({{atom, 'Q' << 16},
                                    {atom, 'Q' << 16},
                                    {atom, 'Q' << 16},
                                    {atom, 2 | 'T' << 16},
                                    {atom, 'Q' << 16}}));
}

void X11HotkeyTest::combinationHeldElsewhereIsRefused() {
    OtherClient other;
    QVERIFY(other.GrabQ(XCB_MOD_MASK_LOCK));  // one lock state is enough to refuse
    {
        X11HotkeyGrabber grabber(QtConnection());
        QVERIFY(!grabber.Register(1, 0, 'Q'));
        // The states it did get are given back at once.
        OtherClient third;
        // Granted while the grabber is still alive, so it was the failed Register that released
        // this state and not the destructor.
        QVERIFY(third.GrabQ(0));
        third.UngrabQ(0);
    }

    // The owner says so and goes on; once the other client lets go, "Set" registers it.
    SettingsFixture settings;
    settings.Write("[shortcut]\nkey=81\n");
    QStringList messages;
    HotkeyOwner owner(HotkeyOwnerServices{
        CreateHotkeyGrabber(), CreateProgramLauncher(), [](int) {},
        [&](const QString& text) { messages.append(text); }, settings.Path(), settings.Folder()});
    // The message is there as soon as the constructor returns: the owner registers the stored
    // hotkey while it is being made.
    QCOMPARE(messages, QStringList{QStringLiteral("RegisterHotKey Error")});
    other.UngrabQ(XCB_MOD_MASK_LOCK);
    owner.RequestReregistration();
    QCOMPARE(messages.size(), 1);
    // Now refused, because the owner holds plain q. The message count above shows that this
    // attempt raised no second error.
    QVERIFY(!other.GrabQ(0));
}

void X11HotkeyTest::setGrabsTheNewCombinationAndFreesTheOld() {
    EventLog log;
    SettingsFixture settings;
    settings.Write("[shortcut]\nkey=81\n");
    FakeMainWindow main;
    SettingsWindow settingsWindow(main, FakeCapture(log), settings.Path());
    QStringList messages;
    HotkeyOwner hotkeyOwner(HotkeyOwnerServices{
        CreateHotkeyGrabber(), CreateProgramLauncher(), &PauseHoldingUserInput,
        [&](const QString& text) { messages.append(text); }, settings.Path(), settings.Folder()});
    settingsWindow.SetHotkeyOwner(&hotkeyOwner);
    OtherClient other;
    // Shows that the stored hotkey is grabbed before "Set"; without this the later check that it
    // is free would prove nothing.
    QVERIFY(!other.GrabQ(0));

    Named<QCheckBox>(settingsWindow, "CheckBox1")->setChecked(true);
    Named<QLineEdit>(settingsWindow, "Edit1")->setText(QStringLiteral("Q"));
    QElapsedTimer clock;
    clock.start();
    settingsWindow.SaveHotkey();
    // The real pause runs here, not a fake one, so saving must take at least its 1000
    // milliseconds.
    QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(messages.isEmpty());

    QVERIFY(other.GrabQ(0));  // the old combination is free
    other.UngrabQ(0);
    QVERIFY(!other.GrabQ(XCB_MOD_MASK_CONTROL));
    Key(QStringLiteral("ctrl+q"));
    QTRY_COMPARE(main.resolutionsArmed, 1);  // forwarded to the Settings window as a capture
}

void X11HotkeyTest::keyboardRemapIsFollowed() {
    X11HotkeyGrabber grabber(QtConnection());
    int presses = 0;
    grabber.SetPressHandler([&](std::uint32_t, std::uint32_t) { ++presses; });
    QVERIFY(grabber.Register(1, 0, 'Q'));
    // xmodmap -pke prints lines such as "keycode 24 = q Q", so the fourth field is the plain
    // symbol and the second its code, here 24.
    const QString q = QString::fromLatin1(
        RunTool(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("xmodmap -pke | awk '$4==\"q\"{print $2}'")})
            .trimmed());
    const QString a = QString::fromLatin1(
        RunTool(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("xmodmap -pke | awk '$4==\"a\"{print $2}'")})
            .trimmed());
    QVERIFY(!q.isEmpty() && !a.isEmpty());
    // Takes the codes that q and a are to have: swap(a, q) exchanges the two keys and swap(q, a)
    // puts them back.
    auto swap = [&](const QString& forQ, const QString& forA) {
        RunTool(QStringLiteral("xmodmap"),
                {QStringLiteral("-e"), QStringLiteral("keycode %1 = q Q").arg(forQ),
                 QStringLiteral("-e"), QStringLiteral("keycode %1 = a A").arg(forA)});
    };
    // The destructor also runs when a failed check returns early, so the changed map cannot
    // outlast the test.
    struct Restore {
        std::function<void()> undo;
        ~Restore() { undo(); }
    } restore{[&] { swap(q, a); }};

    swap(a, q);  // Q now sits where A was
    // Runs the event loop so that the grabber can learn of the new map and move its grab.
    QTest::qWait(200);
    // xdotool looks up q in the new map and presses the key that used to be a. A grab left on the
    // old code would miss it.
    Key(QStringLiteral("q"));
    QTRY_COMPARE(presses, 1);
}

void X11HotkeyTest::otherProgramsSettingsWindowIsNoTarget() {
    QProcess foreign;
    foreign.start(QStringLiteral("xmessage"), {QStringLiteral("-title"), QStringLiteral("Settings"),
                                               QStringLiteral("not ours")});
    // Waits until the foreign window can be found by its title; before that, the null result below
    // would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(
        !RunTool(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Settings$")})
             .isEmpty(),
        10000);

    QCOMPARE(FindOwnTopLevelWindow(QStringLiteral("Settings")), nullptr);
    EventLog log;
    auto grabber = std::make_unique<FakeGrabber>(log);
    FakeGrabber* presses = grabber.get();
    HotkeyOwner owner(HotkeyOwnerServices{
        std::move(grabber), std::make_unique<FakeLauncher>(log), [](int) {}, [](const QString&) {},
        QStringLiteral("/nonexistent/velta.ini"), QStringLiteral("/opt/velta/")});
    // With no window of our own to receive it, the press starts the program from the folder given
    // to the owner.
    presses->Press(1, 3 | 'V' << 16);
    QVERIFY(log.entries.contains(QStringLiteral("Open /opt/velta/velta in /opt/velta/")));

    CaptureTarget ours(QStringLiteral("Settings"));  // hidden, like the real one before "Options"
    QCOMPARE(FindOwnTopLevelWindow(QStringLiteral("Settings")), &ours);
    // The same press as before, but now the lookup finds our window and the press is delivered
    // there.
    presses->Press(1, 3 | 'V' << 16);
    QCOMPARE(ours.received.size(), 1);
    foreign.kill();
    foreign.waitForFinished();
}

void X11HotkeyTest::programIsStartedByItsFullPathOnly_data() {
    QTest::addColumn<QString>("program");  // what the program folder holds as "velta"
    QTest::addColumn<LaunchResult>("result");
    // An empty name means that nothing is put in the folder.
    QTest::newRow("missing") << QString() << LaunchResult::FileNotFound;
    QTest::newRow("not executable") << QStringLiteral("file") << LaunchResult::InvalidProgram;
    QTest::newRow("a folder") << QStringLiteral("folder") << LaunchResult::InvalidProgram;
    QTest::newRow("a program") << QStringLiteral("program") << LaunchResult::Started;
}

void X11HotkeyTest::programIsStartedByItsFullPathOnly() {
    QFETCH(QString, program);
    QFETCH(LaunchResult, result);
    QTemporaryDir folder;
    QTemporaryDir onPath;
    // The script writes its working folder into this file, so the file shows both that it ran and
    // where.
    const QString marker = folder.filePath(QStringLiteral("started"));
    const QByteArray script = "#!/bin/sh\npwd > '" + marker.toUtf8() + "'\n";
    // A "velta" on PATH that must never be the one started.
    auto write = [&](const QString& path, bool executable) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        // A newly created file has no execute permission, so it has to be added; the "not
        // executable" row relies on its absence.
        if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
    };
    write(onPath.filePath(QStringLiteral("velta")), true);
    const QByteArray oldPath = qgetenv("PATH");
    // Put in front of the old PATH, so any search by name would find this "velta" first.
    qputenv("PATH", onPath.path().toLocal8Bit() + ':' + oldPath);
    const QString velta = folder.filePath(QStringLiteral("velta"));
    if (program == QLatin1String("file")) write(velta, false);
    if (program == QLatin1String("folder")) QVERIFY(QDir().mkdir(velta));
    if (program == QLatin1String("program")) write(velta, true);

    DetachedProgramLauncher launcher;
    QCOMPARE(launcher.Open(velta, folder.path()), result);
    // The bare name must fail in every row, although PATH offers a program that could be started.
    QCOMPARE(launcher.Open(QStringLiteral("velta"), folder.path()), LaunchResult::FileNotFound);
    qputenv("PATH", oldPath);

    // Opens the file anew on each call and gives an empty string until the script has written it,
    // so it can be polled.
    auto startedIn = [&] {
        QFile started(marker);
        return started.open(QIODevice::ReadOnly)
                   ? QString::fromLocal8Bit(started.readAll()).trimmed()
                   : QString();
    };
    if (result == LaunchResult::Started) {
        QTRY_COMPARE(startedIn(), folder.path());  // in the program's folder
    } else {
        // The launch is detached, so a script started by mistake needs time to write the file
        // before its absence means anything.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(marker));
    }
}

QTEST_MAIN(X11HotkeyTest)
#include "X11HotkeyTest.moc"
