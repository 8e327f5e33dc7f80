#include <QDesktopServices>
#include <QProcess>
#include <QToolButton>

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
    void open(const QUrl& url) { urls.append(url); }
};

// The main window's frame: "Above all", minimizing, help.
class WindowTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aboveAllPutsBothWindowsInTheBandAndTakesThemOut() {
        MainWindowFixture fixture;
        fixture.AddAbovePictures();
        auto window = fixture.Start();
        const auto stacking = CreateWindowStacking();
        TranslationPane& pane = window->Pane();
        QTRY_VERIFY(!stacking->IsAbove(pane));
        QVERIFY(!stacking->IsAbove(*window));

        window->Menu().aboveAll->trigger();
        QVERIFY(window->Menu().aboveAll->isChecked());
        QTRY_VERIFY(stacking->IsAbove(*window));
        QTRY_VERIFY(stacking->IsAbove(pane));
        // The button's pressed look follows its own clicks only.
        QVERIFY(!window->Ui().aboveAllButton->isChecked());

        QTest::mouseClick(window->Ui().aboveAllButton, Qt::LeftButton);
        QVERIFY(!window->Menu().aboveAll->isChecked());
        QVERIFY(window->Ui().aboveAllButton->isChecked());
        QTRY_VERIFY(!stacking->IsAbove(*window));
        QTRY_VERIFY(!stacking->IsAbove(pane));
    }

    void aboveAllSaysWhyWhereTheWindowSystemHasNoBand() {
        // Run again with "-platform offscreen" by the test list, as Wayland has no band either.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QSKIP("runs on a display platform without the always-on-top band");
        }
        MainWindowFixture fixture;
        fixture.AddAbovePictures();
        auto window = fixture.Start();
        const QString why = CreateWindowStacking()->UnsupportedReason();
        QVERIFY(!why.isEmpty());
        QVERIFY(!window->Menu().aboveAll->isEnabled());
        QCOMPARE(window->Menu().aboveAll->toolTip(), why);
        QVERIFY(!window->Ui().aboveAllButton->isEnabled());
        QCOMPARE(window->Ui().aboveAllButton->toolTip(), why);
    }

    void aboveAllWithoutItsPicturesOnlyFlipsTheCheckMark() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        MessageBoxCatcher catcher;
        // Through the event loop, as a menu click runs it.
        QMetaObject::invokeMethod(window->Menu().aboveAll, &QAction::trigger, Qt::QueuedConnection);
        QTRY_COMPARE(catcher.boxes.size(), 1);
        QVERIFY(catcher.boxes.front().text.contains(u"img/above_down.bmp"_s));
        QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);
        QVERIFY(window->Menu().aboveAll->isChecked());
        QTest::qWait(100);
        QVERIFY(!CreateWindowStacking()->IsAbove(*window));
    }

    void minimizeWithoutNotificationAreaMinimizesNormally() {
        if (NotificationIcon::IsAreaAvailable()) QSKIP("a notification area is running");
        MainWindowFixture fixture;
        auto window = fixture.Start();
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        QTest::qWait(100);
        QVERIFY(window->isVisible());
        QVERIFY(window->Pane().isVisible());
        QCOMPARE(window->TrayIcon(), nullptr);
    }

    void minimizeGoesToTheNotificationAreaWhenThereIsOne() {
        QProcess trayer;
        trayer.start(u"trayer"_s, {u"--edge"_s, u"top"_s, u"--align"_s, u"right"_s,
                                   u"--widthtype"_s, u"pixel"_s, u"--width"_s, u"120"_s,
                                   u"--heighttype"_s, u"pixel"_s, u"--height"_s, u"24"_s});
        if (!trayer.waitForStarted(3000)) QSKIP("trayer is not installed");
        QTRY_VERIFY_WITH_TIMEOUT(NotificationIcon::IsAreaAvailable(), 5000);
        {
            MainWindowFixture fixture;
            auto window = fixture.Start();
            window->showMinimized();
            QTRY_VERIFY(!window->isVisible());
            QVERIFY(!window->Pane().isVisible());
            QVERIFY(window->TrayIcon() != nullptr && window->TrayIcon()->IsShown());

            // A click on the icon brings both windows back, the box focused.
            Q_EMIT window->TrayIcon()->Clicked();
            QTRY_VERIFY(window->isVisible() && !window->isMinimized());
            QVERIFY(window->Pane().isVisible());
            QTRY_VERIFY(window->Ui().inputBox->hasFocus());
            NotificationIcon* icon = window->TrayIcon();

            // "Minimize" of its menu leaves the pane; the icon stays the one icon.
            Q_EMIT icon->MinimizeChosen();
            QTRY_VERIFY(!window->isVisible());
            QVERIFY(window->Pane().isVisible());
            Q_EMIT icon->RestoreChosen();
            QTRY_VERIFY(window->isVisible());
            window->showMinimized();
            QTRY_VERIFY(!window->isVisible());
            QCOMPARE(window->TrayIcon(), icon);
            QVERIFY(icon->IsShown());

            // "Exit" of its menu ends without closing the pane: no pane geometry written.
            Q_EMIT icon->ExitChosen();
            QVERIFY(!icon->IsShown());
            QVERIFY(!window->Pane().isVisible());
            window.reset();
            QVERIFY(!fixture.ReadSettings().contains(u"[SizeT]"_s));
            QVERIFY(fixture.ReadSettings().contains(u"[Size]"_s));
        }
        trayer.kill();
        trayer.waitForFinished();
    }

    void ctrlMMinimizesToTheTaskbarAndHidesThePane() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        QTest::keyClick(window->Ui().inputBox, Qt::Key_M, Qt::ControlModifier);
        QTRY_VERIFY(window->isMinimized());
        QTRY_VERIFY(!window->Pane().isVisible());
        QCOMPARE(window->TrayIcon(), nullptr);
        window->showNormal();
        QTRY_VERIFY(!window->isMinimized());
        QTRY_VERIFY(window->Pane().isVisible());
        QTRY_VERIFY(window->Ui().inputBox->hasFocus());
    }

    void helpOpensTheDocumentOfTheWorkingFolder() {
        MainWindowFixture fixture;
        auto window = fixture.Start();
        OpenedDocuments opened;
        QDesktopServices::setUrlHandler(u"file"_s, &opened, "open");
        QTest::keyClick(window->Ui().inputBox, Qt::Key_F1);
        QVERIFY(opened.urls.isEmpty());  // no help.htm: nothing at all

        const QString help = QDir(fixture.Folder()).filePath(u"help.htm"_s);
        QFile file(help);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
        file.close();
        QTest::keyClick(window->Ui().inputBox, Qt::Key_F1);
        QDesktopServices::unsetUrlHandler(u"file"_s);
        QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(help)});
    }
};

VELTA_GUI_TEST_MAIN(WindowTest)
#include "WindowTest.moc"
