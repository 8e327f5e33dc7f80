// What the diagnosis says for the sessions users run, and the portal's trigger notation.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/BindCommand.h"
#include "platform/DesktopDiagnosis.h"
#include "platform/portal/PortalTrigger.h"

// QTest keeps column values as metatypes, so the type has to be declared before addColumn can use
// it. The macro specialises a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(DesktopFacts)

namespace {

// A plain Xorg session with a tray and a clipboard manager. Other cases copy it and change single
// fields, so a change here reaches them too.
DesktopFacts X11Session() {
    DesktopFacts facts;
    facts.sessionType = QStringLiteral("x11");
    facts.desktop = QStringLiteral("XFCE");
    facts.platform = QStringLiteral("xcb");
    facts.x11Display = QStringLiteral(":0");
    facts.xembedTray = true;
    facts.x11ClipboardManager = true;
    facts.sessionBus = true;
    return facts;
}

// A compositor with data-control but no tray, clipboard manager or shortcuts portal. The text in
// portalProblem is quoted in the hotkey line, so cases that have a portal must clear it.
DesktopFacts WaylandSession() {
    DesktopFacts facts;
    facts.sessionType = QStringLiteral("wayland");
    facts.desktop = QStringLiteral("sway");
    facts.platform = QStringLiteral("wayland");
    facts.waylandDisplay = QStringLiteral("wayland-1");
    facts.dataControl = true;
    facts.wlPasteInstalled = true;
    facts.sessionBus = true;
    facts.portalProblem = QStringLiteral("no GlobalShortcuts portal: not provided");
    return facts;
}

QStringList Lines(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines) list << QString::fromUtf8(line);
    return list;
}

}  // namespace

// QTest runs each private slot as a test, except that a slot ending in _data first fills the table
// for the slot of the same name, which then runs once per row.
class DesktopDiagnosisTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void lines_data() {
        QTest::addColumn<DesktopFacts>("facts");
        QTest::addColumn<QStringList>("expected");  // the start of each line

        QTest::newRow("Xorg with a tray and a clipboard manager")
            << X11Session()
            << Lines({"session type: x11 (desktop XFCE)",
                      "display server: X server on :0; VELTA's windows use Qt's xcb platform",
                      "hotkey: X11 grab", "selection: PRIMARY (",
                      "notification area: present (X11 system tray)",
                      "clipboard manager: present (CLIPBOARD_MANAGER)"});

        // Starts from the X11 facts because the windows still use xcb. A session type of wayland
        // alone must not change the hotkey or selection route: both stay with X11, while the
        // display server line names the compositor and XWayland.
        DesktopFacts xwayland = X11Session();
        xwayland.sessionType = QStringLiteral("wayland");
        xwayland.waylandDisplay = QStringLiteral("wayland-0");
        xwayland.xwayland = true;
        xwayland.xembedTray = false;
        xwayland.waylandPlugin = false;
        QTest::newRow("forced onto XWayland")
            << xwayland
            << Lines({"session type: wayland",
                      "display server: Wayland compositor on wayland-0, XWayland on :0",
                      "hotkey: X11 grab (through XWayland it sees keys only while",
                      "selection: PRIMARY", "notification area: absent",
                      "clipboard manager: present"});

        // The hotkey line carries the portal's problem and then a command to bind. The expected
        // text stops after the slash, since the rest of the full path depends on where the test
        // runs.
        QTest::newRow("sway")
            << WaylandSession()
            << Lines({"session type: wayland (desktop sway)",
                      "display server: Wayland compositor on wayland-1; VELTA's windows use "
                      "Qt's wayland platform",
                      "hotkey: desktop binding (no GlobalShortcuts portal: not provided; bind "
                      "\"/",
                      "selection: data-control (", "notification area: absent (",
                      "clipboard manager: none found ("});

        DesktopFacts plasma = WaylandSession();
        plasma.desktop = QStringLiteral("KDE");
        plasma.portalProblem.clear();
        plasma.portalVersion = 1;
        // The second value comes out as the trigger in the hotkey line. The third, empty here, is
        // the reason that the refused case below fills in.
        plasma.route =
            HotkeyRoute{HotkeyRoute::Kind::Portal, QStringLiteral("Ctrl+Alt+V"), {}, true};
        // Without data-control the selection falls back to wl-paste, which the base facts mark as
        // installed. The next case takes that away too and ends at "none".
        plasma.dataControl = false;
        plasma.statusNotifierHost = true;
        plasma.busClipboardManager = true;
        QTest::newRow("Plasma with the portal")
            << plasma
            << Lines({"session type: wayland (desktop KDE)",
                      "display server: ", "hotkey: portal (GlobalShortcuts, trigger Ctrl+Alt+V)",
                      "selection: wl-paste (the compositor offers no data-control",
                      "notification area: present (StatusNotifierItem host)",
                      "clipboard manager: present (Klipper)"});

        // The copy keeps portalVersion at 1, so this shows that a DesktopBinding route wins over a
        // portal that is present. Its reason stands where the sway case shows portalProblem.
        DesktopFacts refused = plasma;
        refused.route = HotkeyRoute{HotkeyRoute::Kind::DesktopBinding,
                                    {},
                                    QStringLiteral("The desktop's dialog was cancelled"),
                                    false};
        refused.wlPasteInstalled = false;
        QTest::newRow("portal refused, no wl-clipboard")
            << refused
            << Lines({"session type: ", "display server: ",
                      "hotkey: desktop binding (The desktop's dialog was cancelled; bind",
                      "selection: none (wl-paste is missing: install Debian's wl-clipboard)",
                      "notification area: present", "clipboard manager: present"});

        // No route is set here, so there is no trigger to name and the line gives the portal's
        // version instead.
        DesktopFacts portalAnswers = WaylandSession();
        portalAnswers.portalProblem.clear();
        portalAnswers.portalVersion = 2;
        QTest::newRow("the portal, asked from outside the program")
            << portalAnswers
            << Lines({"session type: ", "display server: ",
                      "hotkey: portal (GlobalShortcuts version 2)",
                      "selection: ", "notification area: ", "clipboard manager: "});

        // Even with default facts all six lines appear, each with an answer of its own.
        QTest::newRow("no display at all")
            << DesktopFacts{}
            << Lines({"session type: unknown (XDG_SESSION_TYPE unset)",
                      "display server: none answers", "hotkey: none (no display)",
                      "selection: none (no display)", "notification area: absent",
                      "clipboard manager: absent"});
    }

    void lines() {
        QFETCH(DesktopFacts, facts);
        QFETCH(QStringList, expected);
        const QStringList lines = DiagnosisLines(facts);
        // QCOMPARE returns on a mismatch, so the index below stays within expected.
        QCOMPARE(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY2(lines[i].startsWith(expected[i]), qPrintable(lines[i]));
            QVERIFY(!lines[i].contains(u'\n'));
        }
    }

    void xwaylandSaysHowToRunNatively() {
        DesktopFacts facts = X11Session();
        facts.waylandDisplay = QStringLiteral("wayland-0");
        facts.xwayland = true;
        facts.waylandPlugin = false;
        // Index 2 is the hotkey line. The table above checks only how lines begin, so the advice
        // at the end is checked here.
        QVERIFY(DiagnosisLines(facts)[2].endsWith(
            QLatin1String("; install Debian's qt6-wayland to run it natively)")));
        facts.waylandPlugin = true;
        QVERIFY(DiagnosisLines(facts)[2].endsWith(
            QLatin1String("; start VELTA without QT_QPA_PLATFORM=xcb to run it natively)")));
    }

    // Both paths are relative to a temporary folder made for each row; a %1 in the command marks
    // where that folder goes if it cannot simply be put in front.
    void theBindCommandNamesWhatTheUserRuns_data() {
        QTest::addColumn<QString>("programDir");
        QTest::addColumn<bool>("launcher");
        QTest::addColumn<QString>("command");
        QTest::newRow("an install with its launcher")
            << QStringLiteral("prefix/lib/velta") << true << QStringLiteral("prefix/bin/velta");
        QTest::newRow("a program folder of its own")
            << QStringLiteral("VELTA") << false << QStringLiteral("VELTA/velta");
        // The same layout as the first row, but with nothing in bin, so the command falls back to
        // the program itself.
        QTest::newRow("lib/velta without a launcher") << QStringLiteral("prefix/lib/velta") << false
                                                      << QStringLiteral("prefix/lib/velta/velta");
        // A single quote cannot stand inside a single-quoted shell word, so it is written as '\'':
        // close, escaped quote, reopen. The folder belongs after the opening quote, hence the %1:
        // for /tmp/x/ the command starts '/tmp/x/my '\''apps'\''.
        QTest::newRow("a path a shell would split")
            << QStringLiteral("my 'apps'/lib/velta") << true
            << QStringLiteral("'%1my '\\''apps'\\''/bin/velta'");
    }

    // The full path, so that the desktop finds it whatever its PATH.
    void theBindCommandNamesWhatTheUserRuns() {
        QFETCH(QString, programDir);
        QFETCH(bool, launcher);
        QFETCH(QString, command);
        // A fresh folder per row, removed at the end of the slot, keeps one row's launcher from
        // being found by another.
        QTemporaryDir root;
        const QString base = root.path() + u'/';
        // The program folder must exist before the launcher's path can climb out of it through
        // "..". The program file itself is not created.
        QVERIFY(QDir().mkpath(base + programDir));
        if (launcher) {
            QVERIFY(QDir().mkpath(base + programDir + QStringLiteral("/../../bin")));
            QFile script(base + programDir + QStringLiteral("/../../bin/velta"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            // A newly written file has no execute permission, so the launcher is given it here.
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        // Rows without %1 expect no quoting, so the temporary folder's own path must hold nothing
        // that a shell would split.
        const QString expected =
            command.contains(QLatin1String("%1")) ? command.arg(base) : base + command;
        QCOMPARE(BindCommandFor(base + programDir + QStringLiteral("/velta")),
                 expected + QStringLiteral(" --translate-selection"));
    }

    // The rows fix the modifier bits: 1 is ALT, 2 is CTRL, 4 is SHIFT and 8 is LOGO. The names
    // come out with CTRL first, whatever the bit values: 3 gives CTRL+ALT. Letters turn to lower
    // case and other keys take a name such as bracketleft.
    void triggers_data() {
        QTest::addColumn<uint>("modifiers");
        QTest::addColumn<uint>("key");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("Ctrl+Alt+V") << 3u << uint('V') << QStringLiteral("CTRL+ALT+v");
        QTest::newRow("every modifier")
            << 15u << uint('7') << QStringLiteral("CTRL+ALT+SHIFT+LOGO+7");
        QTest::newRow("Q alone") << 0u << uint('Q') << QStringLiteral("q");
        QTest::newRow("punctuation") << 2u << 0xDBu << QStringLiteral("CTRL+bracketleft");
        QTest::newRow("space") << 4u << 0x20u << QStringLiteral("SHIFT+space");
        // Without a key, or with one that has no name, the whole trigger is empty; a partial
        // "CTRL+" must not come out.
        QTest::newRow("no such key") << 2u << 0u << QString();
        QTest::newRow("unnamed key") << 2u << 0x70u << QString();
    }

    void triggers() {
        QFETCH(uint, modifiers);
        QFETCH(uint, key);
        // QTEST fetches the expected value from the named column itself, so trigger needs no
        // QFETCH.
        QTEST(PortalTrigger(modifiers, key), "trigger");
    }
};

// The facts are filled in by hand, so the tests need no display and run without a GUI application.
// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(DesktopDiagnosisTest)
#include "DesktopDiagnosisTest.moc"
