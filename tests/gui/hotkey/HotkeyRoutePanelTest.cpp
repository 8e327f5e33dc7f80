// The Hot Key tab's account of the hotkey's route: what each route shows, the command copied.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "hotkey/HotkeyRoutePanel.h"
#include "platform/BindCommand.h"

class HotkeyRoutePanelTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void theDesktopBindingOffersTheCommand() {
        HotkeyRoutePanel panel;
        panel.ShowRoute({HotkeyRoute::Kind::DesktopBinding, {}, QStringLiteral("no portal"), false},
                        QStringLiteral("wayland session; hotkey: desktop binding"),
                        QStringLiteral("all lines"));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(panel.NoteLabel()->text().contains(QLatin1String("owns global keys")));
        QCOMPARE(panel.NoteLabel()->toolTip(), QStringLiteral("no portal"));
        QCOMPARE(panel.CommandBox()->text(), BindCommand());
        QVERIFY(panel.CommandBox()->isVisible() && panel.CopyButton()->isVisible());
        QVERIFY(!panel.DesktopDialogButton()->isVisible());
        QCOMPARE(panel.SummaryLabel()->text(),
                 QStringLiteral("wayland session; hotkey: desktop binding"));
        QCOMPARE(panel.SummaryLabel()->toolTip(), QStringLiteral("all lines"));

        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        QTest::mouseClick(panel.CopyButton(), Qt::LeftButton);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), BindCommand());
    }

    void thePortalShowsTheDesktopsTrigger() {
        HotkeyRoutePanel panel;
        QSignalSpy dialog(&panel, &HotkeyRoutePanel::DesktopDialogRequested);
        panel.ShowRoute({HotkeyRoute::Kind::Portal, QStringLiteral("Ctrl+Alt+V"), {}, true},
                        QStringLiteral("summary"), {});
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(panel.NoteLabel()->text().endsWith(QLatin1String("Ctrl+Alt+V")));
        QVERIFY(!panel.CommandBox()->isVisible());
        QVERIFY(panel.DesktopDialogButton()->isVisible());
        QTest::mouseClick(panel.DesktopDialogButton(), Qt::LeftButton);
        QCOMPARE(dialog.count(), 1);

        // A portal without the dialog offers no button.
        panel.ShowRoute({HotkeyRoute::Kind::Portal, {}, {}, false}, QStringLiteral("summary"), {});
        QVERIFY(panel.NoteLabel()->text().contains(QLatin1String("no key yet")));
        QVERIFY(!panel.DesktopDialogButton()->isVisible());
    }

    void theX11GrabShowsOnlyTheSummary() {
        HotkeyRoutePanel panel;
        panel.ShowRoute({}, QStringLiteral("x11 session; hotkey: X11 grab"), {});
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(panel.SummaryLabel()->isVisible());
        QVERIFY(!panel.NoteLabel()->isVisible());
        QVERIFY(!panel.CommandBox()->isVisible());
        QVERIFY(!panel.DesktopDialogButton()->isVisible());
    }
};

QTEST_MAIN(HotkeyRoutePanelTest)
#include "HotkeyRoutePanelTest.moc"
