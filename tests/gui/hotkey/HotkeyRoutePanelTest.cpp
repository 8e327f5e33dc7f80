// The Hot Key tab's account of the hotkey's route: what each route shows, the command copied.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "hotkey/HotkeyRoutePanel.h"
#include "platform/BindCommand.h"

// Shows a HotkeyRoutePanel one route at a time and checks which of its widgets appear, what they
// say and what their buttons do. The first three tests pass the panel a route with matching facts
// from Facts(), then show it, because a child widget counts as visible just when its window is.
// The table test skips the widgets and asks InUserWords() directly for the sentence a set of facts
// yields. DesktopFacts is declared a metatype so that it can be a column of that table.
Q_DECLARE_METATYPE(DesktopFacts)

namespace {

// The session type follows from the platform: "xcb" gives "x11", and any other name gives
// "wayland". wl-paste and data control start out present, so a test has to switch off just the one
// thing it is about.
DesktopFacts Facts(const char* platform, std::optional<HotkeyRoute> route = {}) {
    DesktopFacts facts;
    facts.sessionType = QLatin1String(platform) == QLatin1String("xcb") ? QStringLiteral("x11")
                                                                        : QStringLiteral("wayland");
    facts.platform = QLatin1String(platform);
    facts.wlPasteInstalled = true;
    facts.dataControl = true;
    facts.route = std::move(route);
    return facts;
}

}  // namespace

class HotkeyRoutePanelTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void theDesktopBindingOffersTheCommand() {
        HotkeyRoutePanel panel;
        // The reason in the third field is expected as the note's tooltip, and the false at the
        // end as a hidden dialog button.
        const HotkeyRoute route{
            HotkeyRoute::Kind::DesktopBinding, {}, QStringLiteral("no portal"), false};
        panel.ShowRoute(route, Facts("wayland", route));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(panel.NoteLabel()->text().contains(QLatin1String("owns global keys")));
        QCOMPARE(panel.NoteLabel()->toolTip(), QStringLiteral("no portal"));
        QCOMPARE(panel.CommandBox()->text(), BindCommand());
        QVERIFY(panel.CommandBox()->isVisible() && panel.CopyButton()->isVisible());
        QVERIFY(!panel.DesktopDialogButton()->isVisible());
        QCOMPARE(panel.SummaryLabel()->text(),
                 QStringLiteral("The hotkey works once the desktop runs the command below for a "
                                "key. The selected text is read without touching the clipboard."));
        // The technical account is the tip, as velta --diagnose prints it.
        QVERIFY(
            panel.SummaryLabel()->toolTip().contains(QStringLiteral("\nhotkey: desktop binding")));

        // Other text goes in first, so the comparison below cannot pass on a command left on the
        // clipboard by something else.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        QTest::mouseClick(panel.CopyButton(), Qt::LeftButton);
        // Compared repeatedly until it matches or a timeout ends it, since the clipboard may go
        // through the window system and need not change at once.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), BindCommand());
    }

    void thePortalShowsTheDesktopsTrigger() {
        HotkeyRoutePanel panel;
        QSignalSpy dialog(&panel, &HotkeyRoutePanel::DesktopDialogRequested);
        // The second field is the trigger the note must end with; the true at the end is what
        // brings up the dialog button.
        const HotkeyRoute route{HotkeyRoute::Kind::Portal, QStringLiteral("Ctrl+Alt+V"), {}, true};
        panel.ShowRoute(route, Facts("wayland", route));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(panel.NoteLabel()->text().endsWith(QLatin1String("Ctrl+Alt+V")));
        QVERIFY(!panel.CommandBox()->isVisible());
        QVERIFY(panel.DesktopDialogButton()->isVisible());
        QTest::mouseClick(panel.DesktopDialogButton(), Qt::LeftButton);
        QCOMPARE(dialog.count(), 1);

        // A portal without the dialog offers no button.
        const HotkeyRoute bare{HotkeyRoute::Kind::Portal, {}, {}, false};
        // The same visible panel gets a second route, so ShowRoute must also take away what the
        // first one showed: the button was visible until here.
        panel.ShowRoute(bare, Facts("wayland", bare));
        QVERIFY(panel.NoteLabel()->text().contains(QLatin1String("no key yet")));
        QVERIFY(!panel.DesktopDialogButton()->isVisible());
    }

    void theX11GrabShowsOnlyTheSummary() {
        HotkeyRoutePanel panel;
        // A default-constructed route stands for the X11 grab, both as the argument and within the
        // facts.
        panel.ShowRoute({}, Facts("xcb", HotkeyRoute{}));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(panel.SummaryLabel()->isVisible());
        QVERIFY(!panel.NoteLabel()->isVisible());
        QVERIFY(!panel.CommandBox()->isVisible());
        QVERIFY(!panel.DesktopDialogButton()->isVisible());
    }

    // No row sets a route, so the words must follow from the platform and the other facts alone.
    void theUserWords_data() {
        QTest::addColumn<DesktopFacts>("facts");
        QTest::addColumn<QString>("words");
        QTest::newRow("X11") << Facts("xcb")
                             << QStringLiteral(
                                    "The hotkey works in every program. The selected "
                                    "text is read without touching the clipboard.");
        DesktopFacts xwayland = Facts("xcb");
        // The platform stays "xcb"; this flag alone turns "in every program" into the narrower
        // promise about XWayland.
        xwayland.xwayland = true;
        QTest::newRow("XWayland") << xwayland
                                  << QStringLiteral(
                                         "The hotkey works only while a program that "
                                         "runs through XWayland has the focus. The "
                                         "selected text is read without touching the "
                                         "clipboard.");
        DesktopFacts portal = Facts("wayland");
        // A portal version is enough for the sentence that the desktop passes the hotkey on.
        // Without data control the reading is promised just "where the desktop allows it".
        portal.portalVersion = 1;
        portal.dataControl = false;
        QTest::newRow("portal, no data-control")
            << portal
            << QStringLiteral(
                   "The desktop passes the hotkey on from every program. The selected "
                   "text is read without touching the clipboard, where the desktop "
                   "allows it.");
        DesktopFacts noWlPaste = Facts("wayland");
        // Data control stays on here, yet the text cannot be read: a missing wl-paste decides. The
        // portal version is not set either, so the first sentence is the one about the command.
        noWlPaste.wlPasteInstalled = false;
        QTest::newRow("no wl-paste")
            << noWlPaste
            << QStringLiteral(
                   "The hotkey works once the desktop runs the command below for a "
                   "key. The selected text cannot be read: install the package "
                   "wl-clipboard.");
        QTest::newRow("no display")
            << Facts("") << QStringLiteral("Without a display the hotkey cannot work.");
    }
    void theUserWords() {
        QFETCH(DesktopFacts, facts);
        QFETCH(QString, words);
        QCOMPARE(HotkeyRoutePanel::InUserWords(facts), words);
    }
};

// The macro supplies main() with the application object that widgets need. The moc file is
// included below because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(HotkeyRoutePanelTest)
#include "HotkeyRoutePanelTest.moc"
