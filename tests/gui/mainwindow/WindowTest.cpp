#include <QDesktopServices>
#include <QProcess>
#include <QSplitter>
#include <QToolButton>

#include "MainWindowControlsByName.h"
#include "MainWindowFixture.h"
#include "mainwindow/InputBox.h"
#include "mainwindow/NotificationIcon.h"
#include "platform/WindowStacking.h"

// Keeps the documents the desktop was asked to open.
class OpenedDocuments : public QObject {
    Q_OBJECT

  public:
    QList<QUrl> urls;

  public Q_SLOTS:
    // Found by its name "open" at run time, so it has to stay a slot with this name and parameter.
    void open(const QUrl& url) { urls.append(url); }
};

// A notification area (trayer) at the top of the screen while it lives.
class NotificationArea {
  public:
    // A program that is not installed or does not start within 3 seconds leaves m_started false,
    // which the tests turn into a skip.
    NotificationArea() {
        m_trayer.start(u"trayer"_s, {u"--edge"_s, u"top"_s, u"--align"_s, u"right"_s,
                                     u"--widthtype"_s, u"pixel"_s, u"--width"_s, u"120"_s,
                                     u"--heighttype"_s, u"pixel"_s, u"--height"_s, u"24"_s});
        m_started = m_trayer.waitForStarted(3000);
    }
    // Waiting after the kill makes sure the process has ended before the next test asks whether an
    // area is available.
    ~NotificationArea() {
        m_trayer.kill();
        m_trayer.waitForFinished();
    }
    NotificationArea(const NotificationArea&) = delete;
    NotificationArea& operator=(const NotificationArea&) = delete;

    bool Started() const { return m_started; }

  private:
    QProcess m_trayer;
    bool m_started = false;
};

// The top-level windows as the window manager stacks them, bottom first; empty without one.
QList<WId> StackingOrder() {
    QProcess xprop;
    xprop.start(u"xprop"_s, {u"-root"_s, u"-notype"_s, u"_NET_CLIENT_LIST_STACKING"_s});
    // False both when xprop cannot be started and when it takes longer than 5 seconds.
    if (!xprop.waitForFinished(5000)) return {};
    // _NET_CLIENT_LIST_STACKING: window id # 0x400007, 0x600007
    const QByteArray output = xprop.readAllStandardOutput();
    // Without a '#' the output holds no id list, and the result stays empty.
    const qsizetype list = output.indexOf('#');
    QList<WId> windows;
    if (list < 0) return windows;
    for (const QByteArray& id : output.mid(list + 1).split(',')) {
        // Trimming drops the blank after each comma and the final line break; base 16 accepts the
        // 0x prefix, so " 0x400007" becomes 4194311.
        windows.append(id.trimmed().toULongLong(nullptr, 16));
    }
    return windows;
}

// A later place in the list means higher up. A window that is not in the list has index -1 and
// makes the answer false, whichever of the two it is.
bool StackedAbove(const QWidget& upper, const QWidget& lower) {
    const QList<WId> order = StackingOrder();
    const qsizetype up = order.indexOf(upper.winId()), down = order.indexOf(lower.winId());
    return up >= 0 && down >= 0 && up > down;
}

// The main window's frame: "Above all", minimizing, help.
class WindowTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The menu's check mark, the button's pressed look and both windows' band are one state,
    // whichever of the two turns it on or off.
    void aboveAllIsOneStateThroughButtonAndMenu() {
        MainWindowFixture fixture;
        fixture.AddAbovePictures();
        auto window = fixture.Start();
        const auto stacking = CreateWindowStacking();
        TranslationPane& pane = PaneWindow();
        QAction* item = MainWindowControlsByName(*window).aboveAll;
        QToolButton* button = MainWindowControlsByName(*window).aboveAllButton;
        const auto expectState = [&](bool on) {
            QCOMPARE(item->isChecked(), on);
            QCOMPARE(button->isChecked(), on);
            QTRY_COMPARE(stacking->IsAbove(*window), on);
            QTRY_COMPARE(stacking->IsAbove(pane), on);
        };
        expectState(false);
        const auto byMenu = [item] { item->trigger(); };
        const auto byButton = [button] { QTest::mouseClick(button, Qt::LeftButton); };
        byButton();
        expectState(true);
        byMenu();
        expectState(false);
        byMenu();
        expectState(true);
        byButton();
        expectState(false);
    }

    // The setting's layout (Wayland's own): one window, the list and the translation side by
    // side, the focus in the box, the split as the user left it.
    void theTranslationInTheMainWindow() {
        MainWindowFixture fixture;
        fixture.WriteSettings("[Layout]\nTranslationInMainWindow=1\n");
        QList<int> moved;
        {
            auto window = fixture.Start();
            auto* pane = window->findChild<TranslationPane*>();
            QVERIFY(pane != nullptr);
            QVERIFY(pane->IsDocked() && pane->window() == window.get() && pane->isVisible());
            QTRY_VERIFY(window->isActiveWindow());
            QTRY_VERIFY(MainWindowControlsByName(*window).inputBox->hasFocus());
            QTest::keyClicks(MainWindowControlsByName(*window).inputBox, u"casa"_s);
            QTest::keyClick(MainWindowControlsByName(*window).inputBox, Qt::Key_Return);
            QTRY_VERIFY(
                Named<QTextEdit>(*pane, "translationText")->toPlainText().contains(u"house"));
            auto* splitter = window->findChild<QSplitter*>(u"translationSplitter"_s);
            QVERIFY(splitter != nullptr);
            const QList<int> sizes = splitter->sizes();
            moved = {sizes[0] + 40, sizes[1] - 40};
            splitter->setSizes(moved);
            // As a drag of the handle tells it.
            Q_EMIT splitter->splitterMoved(moved[0], 1);
        }
        QVERIFY(fixture.ReadSettings().contains(u"TranslationSplit="_s));
        auto window = fixture.Start();
        QCOMPARE(window->findChild<QSplitter*>(u"translationSplitter"_s)->sizes().value(1),
                 moved[1]);
    }

    void aboveAllSaysWhyWhereTheWindowSystemHasNoBand() {
        // Run again with "-platform offscreen" by the test list, as Wayland has no band either.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QSKIP("runs on a display platform without the always-on-top band");
        }
        MainWindowFixture fixture;
        fixture.AddAbovePictures();
        auto window = fixture.Start();
        // The same reason must appear as the tooltip of the menu action and of the button, so it
        // is fetched once and compared with both.
        const QString why = CreateWindowStacking()->UnsupportedReason();
        QVERIFY(!why.isEmpty());
        QVERIFY(!MainWindowControlsByName(*window).aboveAll->isEnabled());
        QCOMPARE(MainWindowControlsByName(*window).aboveAll->toolTip(), why);
        QVERIFY(!MainWindowControlsByName(*window).aboveAllButton->isEnabled());
        QCOMPARE(MainWindowControlsByName(*window).aboveAllButton->toolTip(), why);
    }

    // The error box says which picture is missing; the state stays one, unchanged.
    void aboveAllWithoutItsPicturesChangesNothing() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        MessageBoxCatcher catcher;
        // Through the event loop, as a menu click runs it.
        QMetaObject::invokeMethod(MainWindowControlsByName(*window).aboveAll, &QAction::trigger,
                                  Qt::QueuedConnection);
        QTRY_COMPARE(catcher.boxes.size(), 1);
        QVERIFY(catcher.boxes.front().text.contains(u"img/above_down.bmp"_s));
        QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);
        QVERIFY(!MainWindowControlsByName(*window).aboveAll->isChecked());
        QTest::mouseClick(MainWindowControlsByName(*window).aboveAllButton, Qt::LeftButton);
        QTRY_COMPARE(catcher.boxes.size(), 2);
        QVERIFY(!MainWindowControlsByName(*window).aboveAllButton->isChecked());
        QVERIFY(!MainWindowControlsByName(*window).aboveAll->isChecked());
        QTest::qWait(100);
        QVERIFY(!CreateWindowStacking()->IsAbove(*window));
    }

    // A request to maximize restores the window instead: it keeps its size, with the pane
    // beside it and the box focused.
    void aMaximizeRequestRestoresTheWindow() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        const QSize size = window->size();
        window->showMaximized();
        QTRY_VERIFY(!window->isMaximized());
        QTRY_COMPARE(window->size(), size);
        QVERIFY(PaneWindow().isVisible());
        QTRY_VERIFY(MainWindowControlsByName(*window).inputBox->hasFocus());
    }

    void minimizeWithoutNotificationAreaMinimizesNormally() {
        if (NotificationIcon::IsAreaAvailable()) QSKIP("a notification area is running");
        MainWindowFixture fixture;
        auto window = fixture.Start();
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        QTest::qWait(100);
        // Qt counts a minimized window as visible, so this tells minimizing apart from hiding in
        // the notification area.
        QVERIFY(window->isVisible());
        QVERIFY(PaneWindow().isVisible());
        QCOMPARE(NotificationIconOf(*window), nullptr);
    }

    void minimizeGoesToTheNotificationAreaWhenThereIsOne() {
        const NotificationArea area;
        if (!area.Started()) QSKIP("trayer is not installed");
        QTRY_VERIFY_WITH_TIMEOUT(NotificationIcon::IsAreaAvailable(), 5000);
        {
            MainWindowFixture fixture;
            auto window = fixture.Start();
            window->showMinimized();
            QTRY_VERIFY(!window->isVisible());
            QVERIFY(!PaneWindow().isVisible());
            QVERIFY(NotificationIconOf(*window) != nullptr &&
                    NotificationIconOf(*window)->IsShown());

            // A click on the icon brings both windows back, the box focused, also when it
            // comes before the window's loss of focus has reached the program.
            Q_EMIT NotificationIconOf(*window)->Clicked();
            QTRY_VERIFY(window->isVisible() && !window->isMinimized());
            QVERIFY(PaneWindow().isVisible());
            QTRY_VERIFY(MainWindowControlsByName(*window).inputBox->hasFocus());
            NotificationIcon* icon = NotificationIconOf(*window);

            // "Minimize" of its menu leaves the pane; the icon stays the one icon.
            Q_EMIT icon->MinimizeChosen();
            QTRY_VERIFY(!window->isVisible());
            QVERIFY(PaneWindow().isVisible());
            Q_EMIT icon->RestoreChosen();
            QTRY_VERIFY(window->isVisible());
            window->showMinimized();
            QTRY_VERIFY(!window->isVisible());
            QCOMPARE(NotificationIconOf(*window), icon);
            QVERIFY(icon->IsShown());

            // "Restore" of its menu brings back the main window alone: the pane the minimize
            // hid stays hidden, until a click on the icon.
            Q_EMIT icon->RestoreChosen();
            QTRY_VERIFY(window->isVisible() && window->isActiveWindow());
            QTest::qWait(300);
            QVERIFY(!PaneWindow().isVisible());
            Q_EMIT icon->Clicked();
            QTRY_VERIFY(PaneWindow().isVisible());

            // "Exit" of its menu saves what every way out saves, the pane's place included.
            Q_EMIT icon->ExitChosen();
            QVERIFY(!icon->IsShown());
            QVERIFY(!PaneWindow().isVisible());
            window.reset();
            QVERIFY(fixture.ReadSettings().contains(u"[SizeT]"_s));
            QVERIFY(fixture.ReadSettings().contains(u"[Size]"_s));
        }
    }

    // A capture brings both windows back from the notification area, the translation on top:
    // the main window's activation must not bury the pane under it.
    void aCaptureFromTheNotificationAreaShowsThePaneAboveTheMainWindow() {
        const NotificationArea area;
        if (!area.Started()) QSKIP("trayer is not installed");
        QTRY_VERIFY_WITH_TIMEOUT(NotificationIcon::IsAreaAvailable(), 5000);
        // An empty order would make StackedAbove false whatever the windows do, so the test could
        // only fail.
        if (StackingOrder().isEmpty()) QSKIP("no window manager keeps a stacking order");
        MainWindowFixture fixture;
        auto window = fixture.Start();
        TranslationPane& pane = PaneWindow();
        window->showMinimized();
        QTRY_VERIFY(!window->isVisible() && !pane.isVisible());

        // Captured without its accent: "casa" has to lead to casă, whose translation in the
        // fixture is "house".
        window->ShowCapturedText(u"casa"_s);
        QTRY_VERIFY(window->isVisible() && pane.isVisible());
        QTRY_VERIFY(Named<QTextEdit>(pane, "translationText")->toPlainText().contains(u"house"));
        QTRY_VERIFY(StackedAbove(pane, *window));
        // Still so once the window manager has handled the activation.
        QTest::qWait(500);
        QVERIFY(StackedAbove(pane, *window));
        // The pane lies on top without being active; the keyboard stays with the main window.
        QVERIFY(window->isActiveWindow());
    }

    // Ctrl+M differs from both other ways: the window stays in the taskbar, no icon is made, and
    // yet the pane is hidden until the window is restored.
    void ctrlMMinimizesToTheTaskbarAndHidesThePane() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        QTest::keyClick(MainWindowControlsByName(*window).inputBox, Qt::Key_M, Qt::ControlModifier);
        QTRY_VERIFY(window->isMinimized());
        QTRY_VERIFY(!PaneWindow().isVisible());
        QCOMPARE(NotificationIconOf(*window), nullptr);
        window->showNormal();
        QTRY_VERIFY(!window->isMinimized());
        QTRY_VERIFY(PaneWindow().isVisible());
        QTRY_VERIFY(MainWindowControlsByName(*window).inputBox->hasFocus());
    }

    void helpOpensTheDocumentOfTheWorkingFolder() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        OpenedDocuments opened;
        QDesktopServices::setUrlHandler(u"file"_s, &opened, "open");
        // Through the event loop: the message's own loop must not run inside the key press.
        const auto pressF1Later = [&] {
            QMetaObject::invokeMethod(
                window.get(),
                [&] { QTest::keyClick(MainWindowControlsByName(*window).inputBox, Qt::Key_F1); },
                Qt::QueuedConnection);
        };
        {
            // No help.htm: a message that names the file, and nothing opened.
            MessageBoxCatcher catcher;
            pressF1Later();
            QTRY_COMPARE(catcher.boxes.size(), 1);
            QVERIFY(catcher.boxes.front().text.contains(
                QDir(fixture.Folder()).absoluteFilePath(u"help.htm"_s)));
            QVERIFY(opened.urls.isEmpty());
        }
        QTRY_VERIFY(window->isActiveWindow());

        const QString help = QDir(fixture.Folder()).filePath(u"help.htm"_s);
        QFile file(help);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
        file.close();
        QTest::keyClick(MainWindowControlsByName(*window).inputBox, Qt::Key_F1);
        QDesktopServices::unsetUrlHandler(u"file"_s);
        QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(help)});

        // No program to open it: a message that says which one is missing and where the
        // help is.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        MessageBoxCatcher catcher;
        pressF1Later();
        QTRY_COMPARE(catcher.boxes.size(), 1);
        qputenv("PATH", path);
        QVERIFY(catcher.boxes.front().text.contains(u"xdg-utils"_s));
        QVERIFY(catcher.boxes.front().text.contains(help));
    }
};

VELTA_GUI_TEST_MAIN(WindowTest)
#include "WindowTest.moc"
