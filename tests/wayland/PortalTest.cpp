// The GlobalShortcuts portal client against the fake portal of tests/wayland, on the private
// session bus of dbus-run-session.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "platform/portal/GlobalShortcutsPortal.h"
#include "platform/portal/PortalHotkeyGrabber.h"

namespace {

// Drives the portal client over real D-Bus messages against a separate fake process, and checks
// both the client's signals and the calls the fake logged. A test starts its own fake, waits for
// the bus name, attaches its spies or handlers and only then asks for a shortcut; since answers
// come through the event loop, results are awaited with the QTRY macros. The last two tests go
// through PortalHotkeyGrabber instead of using the client directly.
const QString kPortalName = QStringLiteral("org.freedesktop.portal.Desktop");

// The fake portal, started with the given arguments and stopped at the end of the test.
class FakePortalProcess {
  public:
    // start() returns before the fake is on the bus, so a test must call WaitUntilServing before
    // it makes a client.
    explicit FakePortalProcess(const QStringList& arguments) {
        m_process.setProgram(QStringLiteral(VELTA_FAKE_PORTAL));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~FakePortalProcess() {
        m_process.terminate();
        m_process.waitForFinished(5000);
        // The bus forgets the name before the next test starts its own fake.
        if (!QTest::qWaitFor([] { return !Serving(); }, 5000))
            qWarning("the fake portal kept its name");
    }

    bool WaitUntilServing() { return QTest::qWaitFor(&FakePortalProcess::Serving, 10000); }

    static QStringList Calls() { return Control(QStringLiteral("Calls")).value(0).toStringList(); }
    // Blocks until the fake has replied, and the fake sends its signal before that reply. The
    // client still handles the signal in the event loop, so a test has to wait for the effect.
    static void Activate(const QString& id, const QString& token = {}) {
        Control(QStringLiteral("ActivateWithToken"), {id, token});
    }
    static void ChangeTrigger(const QString& trigger) {
        Control(QStringLiteral("ChangeTrigger"), {trigger});
    }

  private:
    // Asks the bus itself, not the fake, so it works while the fake is starting or gone.
    static bool Serving() {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(kPortalName);
    }

    static QList<QVariant> Control(const QString& method, const QList<QVariant>& arguments = {}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kPortalName, QStringLiteral("/org/velta/test"),
                                           QStringLiteral("org.velta.test.FakePortal"), method);
        call.setArguments(arguments);
        return QDBusConnection::sessionBus().call(call).arguments();
    }

    QProcess m_process;
};

}  // namespace

class PortalTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        if (!QDBusConnection::sessionBus().isConnected()) {
            QSKIP("needs a session bus of its own: run it inside dbus-run-session");
        }
    }

    void bindsTheShortcutWithThePreferredTrigger_data() {
        QTest::addColumn<QStringList>("fakeArguments");
        QTest::newRow("replies before responses") << QStringList{};
        // CreateSession's Response before its reply: the late reply must not take the watch
        // away from BindShortcuts' request.
        QTest::newRow("a late reply") << QStringList{QStringLiteral("--late-session-reply")};
    }

    // A fresh fake has nothing bound, so the client goes through all three calls: CreateSession,
    // ListShortcuts with an empty answer, then BindShortcuts. Both rows must end the same.
    void bindsTheShortcutWithThePreferredTrigger() {
        QFETCH(QStringList, fakeArguments);
        FakePortalProcess fake(fakeArguments);
        QVERIFY(fake.WaitUntilServing());
        GlobalShortcutsPortal portal;
        QSignalSpy bound(&portal, &GlobalShortcutsPortal::Bound);
        QSignalSpy failed(&portal, &GlobalShortcutsPortal::Failed);
        portal.Bind(QStringLiteral("CTRL+ALT+v"));
        QTRY_COMPARE(bound.count(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(bound[0][0].toString(), QStringLiteral("CTRL+ALT+v"));
        QCOMPARE(portal.Trigger(), QStringLiteral("CTRL+ALT+v"));
        QVERIFY(portal.IsBound());
        const QStringList calls = FakePortalProcess::Calls();
        QCOMPARE(calls.size(), 3);
        QCOMPARE(calls[0], QStringLiteral("CreateSession with shortcuts"));
        // The entry the desktop makes is named after the session.
        QCOMPARE(calls[1].section(u'/', -1), QStringLiteral("VELTA"));
        // The path holds the client's unique bus name, which can change from run to run, so only
        // the start and the end are compared.
        QVERIFY2(calls[2].startsWith(
                     QStringLiteral("BindShortcuts /org/freedesktop/portal/desktop/session/")),
                 qPrintable(calls[2]));
        QVERIFY2(calls[2].endsWith(QStringLiteral(" translate-selection CTRL+ALT+v")),
                 qPrintable(calls[2]));
    }

    void aProbeBindsNothing() {
        FakePortalProcess fake({});
        QVERIFY(fake.WaitUntilServing());
        GlobalShortcutsPortal portal;
        QSignalSpy bound(&portal, &GlobalShortcutsPortal::Bound);
        portal.Probe();
        // A probe that succeeds is reported through Bound as well, so IsBound has to tell it from
        // a real bind.
        QTRY_COMPARE(bound.count(), 1);
        QVERIFY(!portal.IsBound());
        const QStringList calls = FakePortalProcess::Calls();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0], QStringLiteral("CreateSession"));
        QVERIFY2(calls[1].startsWith(QStringLiteral("ListShortcuts ")), qPrintable(calls[1]));
    }

    void activatedRunsOnlyForOurShortcut_data() {
        QTest::addColumn<QStringList>("fakeArguments");
        QTest::addColumn<bool>("bindAsked");
        QTest::newRow("bound by BindShortcuts") << QStringList{} << true;
        // KDE Plasma 5.27 binds what CreateSession offers and answers BindShortcuts with none:
        // the listing finds it bound, and the desktop is not asked again.
        QTest::newRow("bound with the session") << QStringList{QStringLiteral("--kde")} << false;
    }

    void activatedRunsOnlyForOurShortcut() {
        QFETCH(QStringList, fakeArguments);
        QFETCH(bool, bindAsked);
        FakePortalProcess fake(fakeArguments);
        QVERIFY(fake.WaitUntilServing());
        GlobalShortcutsPortal portal;
        QSignalSpy bound(&portal, &GlobalShortcutsPortal::Bound);
        QSignalSpy activated(&portal, &GlobalShortcutsPortal::Activated);
        portal.Bind(QStringLiteral("CTRL+ALT+v"));
        QTRY_COMPARE(bound.count(), 1);
        QCOMPARE(bound[0][0].toString(), QStringLiteral("CTRL+ALT+v"));
        QCOMPARE(FakePortalProcess::Calls().join(u'\n').contains(QLatin1String("BindShortcuts")),
                 bindAsked);
        // The foreign press goes first and has no token. Signals from one sender arrive in order,
        // so if the client took it, the first Activated would carry an empty token instead of t1.
        FakePortalProcess::Activate(QStringLiteral("some-other-shortcut"));
        FakePortalProcess::Activate(QStringLiteral("translate-selection"), QStringLiteral("t1"));
        QTRY_COMPARE(activated.count(), 1);
        QCOMPARE(activated[0][0].toString(), QStringLiteral("t1"));
        // Leaves time for a surplus signal; the count of 1 above may have been reached before it
        // arrived.
        QTest::qWait(100);
        QCOMPARE(activated.count(), 1);
    }

    // The second session finds what the desktop bound for the first and asks for nothing more.
    void rebindingClosesTheFirstSession() {
        FakePortalProcess fake({});
        QVERIFY(fake.WaitUntilServing());
        GlobalShortcutsPortal portal;
        QSignalSpy bound(&portal, &GlobalShortcutsPortal::Bound);
        portal.Bind(QStringLiteral("CTRL+ALT+v"));
        QTRY_COMPARE(bound.count(), 1);
        // Asks for a different trigger to show that the desktop's choice wins: the listing already
        // holds the shortcut with CTRL+ALT+v, so Bound reports that again.
        portal.Bind(QStringLiteral("CTRL+SHIFT+t"));
        QTRY_COMPARE(bound.count(), 2);
        QCOMPARE(bound[1][0].toString(), QStringLiteral("CTRL+ALT+v"));
        const QStringList calls = FakePortalProcess::Calls();
        // Entries 0 to 2 are the first bind, 3 is the Close, and 4 and 5 are the second session's
        // CreateSession and ListShortcuts, with no second BindShortcuts.
        QCOMPARE(calls.size(), 6);
        QVERIFY2(calls[3].startsWith(QStringLiteral("Close ")), qPrintable(calls.join(u'\n')));
        // mid(6) drops the word Close and its space, which leaves the session path; finding it in
        // the BindShortcuts entry shows that it was the first session that closed.
        QVERIFY(calls[2].contains(calls[3].mid(6)));
        QVERIFY2(calls[5].startsWith(QStringLiteral("ListShortcuts ")), qPrintable(calls[5]));
    }

    void reportsTheTriggerTheDesktopChanged() {
        FakePortalProcess fake({});
        QVERIFY(fake.WaitUntilServing());
        GlobalShortcutsPortal portal;
        QSignalSpy bound(&portal, &GlobalShortcutsPortal::Bound);
        QSignalSpy changed(&portal, &GlobalShortcutsPortal::TriggerChanged);
        portal.Bind(QStringLiteral("CTRL+ALT+v"));
        QTRY_COMPARE(bound.count(), 1);
        QVERIFY(portal.CanConfigure());
        portal.Configure();
        // ConfigureShortcuts has no Response, so its arrival shows only in the log. last() needs a
        // non-empty list, which the finished bind provides.
        QTRY_VERIFY(
            FakePortalProcess::Calls().last().startsWith(QStringLiteral("ConfigureShortcuts ")));
        // Sends ShortcutsChanged with this text for each kept shortcut; the client must take it
        // over as it stands, without turning it into the notation used for binding.
        FakePortalProcess::ChangeTrigger(QStringLiteral("Ctrl+Shift+X"));
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(portal.Trigger(), QStringLiteral("Ctrl+Shift+X"));
    }

    void anOlderPortalHasNoDialog() {
        // Binding works the same with version 1; only the dialog is missing.
        FakePortalProcess fake({QStringLiteral("--version"), QStringLiteral("1")});
        QVERIFY(fake.WaitUntilServing());
        GlobalShortcutsPortal portal;
        QSignalSpy bound(&portal, &GlobalShortcutsPortal::Bound);
        portal.Bind(QStringLiteral("CTRL+ALT+v"));
        QTRY_COMPARE(bound.count(), 1);
        QVERIFY(!portal.CanConfigure());
    }

    void failuresSayWhy_data() {
        QTest::addColumn<QStringList>("fakeArguments");
        QTest::addColumn<QString>("expected");
        // --absent is a mark for the test itself and isn't passed to the fake, which would exit on
        // it as unknown.
        QTest::newRow("no portal at all") << QStringList{QStringLiteral("--absent")}
                                          << QStringLiteral("no GlobalShortcuts portal");
        QTest::newRow("session refused")
            << QStringList{QStringLiteral("--refuse-create"), QStringLiteral("Shortcuts are off")}
            << QStringLiteral("Shortcuts are off");
        QTest::newRow("dialog cancelled")
            << QStringList{QStringLiteral("--cancel-bind")} << QStringLiteral("cancelled");
    }

    void failuresSayWhy() {
        QFETCH(QStringList, fakeArguments);
        QFETCH(QString, expected);
        // Stays empty for the row without a portal. It is declared before the client, so the
        // client is destroyed while the fake still runs.
        std::unique_ptr<FakePortalProcess> fake;
        if (!fakeArguments.contains(QStringLiteral("--absent"))) {
            fake = std::make_unique<FakePortalProcess>(fakeArguments);
            QVERIFY(fake->WaitUntilServing());
        }
        GlobalShortcutsPortal portal;
        QSignalSpy bound(&portal, &GlobalShortcutsPortal::Bound);
        QSignalSpy failed(&portal, &GlobalShortcutsPortal::Failed);
        portal.Bind(QStringLiteral("CTRL+ALT+v"));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 15000);
        QVERIFY2(failed[0][0].toString().contains(expected), qPrintable(failed[0][0].toString()));
        QCOMPARE(bound.count(), 0);
        QVERIFY(!portal.IsBound());
    }

    void theHotkeyThroughThePortal() {
        FakePortalProcess fake({});
        QVERIFY(fake.WaitUntilServing());
        PortalHotkeyGrabber grabber;
        int routeChanges = 0;
        QList<std::pair<std::uint32_t, std::uint32_t>> presses;
        grabber.SetRouteHandler([&] { ++routeChanges; });
        grabber.SetPressHandler([&](std::uint32_t id, std::uint32_t combination) {
            presses.append({id, combination});
        });
        const std::uint32_t id = grabber.RegistrationId(QStringLiteral("hookservicehotkey"));
        QVERIFY(id != 0);
        // Register returns true before the portal has answered, so the route read next is still
        // the desktop binding; the route handler tells when that changes.
        QVERIFY(grabber.Register(id, 3, 'V'));                              // Ctrl+Alt+V
        QCOMPARE(grabber.Route().kind, HotkeyRoute::Kind::DesktopBinding);  // not answered yet
        QTRY_COMPARE(routeChanges, 1);
        HotkeyRoute route = grabber.Route();
        QCOMPARE(route.kind, HotkeyRoute::Kind::Portal);
        QCOMPARE(route.trigger, QStringLiteral("CTRL+ALT+v"));
        QVERIFY(route.desktopDialog);

        FakePortalProcess::Activate(QStringLiteral("translate-selection"));
        QTRY_COMPARE(presses.size(), 1);
        // The combination has the modifiers in the low 16 bits and the key above them: 3 | (0x56
        // << 16) is 0x560003.
        QCOMPARE(presses[0], std::make_pair(id, 3u | ('V' << 16)));

        grabber.Unregister(id);
        // Waits for the Close, so that the session is gone before the next press. The fake keeps
        // the session's path and still sends Activated for it, which must no longer reach the
        // press handler.
        QTRY_VERIFY(FakePortalProcess::Calls().last().startsWith(QStringLiteral("Close ")));
        FakePortalProcess::Activate(QStringLiteral("translate-selection"));
        QTest::qWait(100);
        QCOMPARE(presses.size(), 1);
    }

    void aRefusingPortalLeavesTheDesktopBindingWithItsMessage() {
        FakePortalProcess fake(
            {QStringLiteral("--refuse-create"), QStringLiteral("Shortcuts are off")});
        QVERIFY(fake.WaitUntilServing());
        PortalHotkeyGrabber grabber;
        int routeChanges = 0;
        grabber.SetRouteHandler([&] { ++routeChanges; });
        // Register succeeds even here, because the refusal comes later over the bus.
        QVERIFY(
            grabber.Register(grabber.RegistrationId(QStringLiteral("hookservicehotkey")), 3, 'V'));
        // The route is a desktop binding before the refusal too, so the handler call is what shows
        // that the answer came, and the problem text is what tells why.
        QTRY_COMPARE(routeChanges, 1);
        const HotkeyRoute route = grabber.Route();
        QCOMPARE(route.kind, HotkeyRoute::Kind::DesktopBinding);
        QVERIFY2(route.problem.contains(QLatin1String("Shortcuts are off")),
                 qPrintable(route.problem));
    }
};

// Runs with a QCoreApplication, so no display is needed, only the event loop that delivers the
// D-Bus signals.
QTEST_GUILESS_MAIN(PortalTest)
#include "PortalTest.moc"
