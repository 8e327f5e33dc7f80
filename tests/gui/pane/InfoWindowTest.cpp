/*
 * Opens the information window twice and follows both copies from showing to closing. The windows
 * are found through the application's list of top-level widgets, as ShowInfo is called without
 * taking a result. Both are checked for size, place, stacking and colours, then each is closed by
 * a click on a different child label.
 */
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QtTest>

#include "mainwindow/InfoWindow.h"
#include "platform/WindowStacking.h"

namespace {

// Hidden windows are left out, so the result can shrink as soon as a window closes, even before it
// is deleted.
QList<InfoWindow*> InfoWindows() {
    QList<InfoWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* info = qobject_cast<InfoWindow*>(widget); info != nullptr && info->isVisible()) {
            windows.append(info);
        }
    }
    return windows;
}

}  // namespace

class InfoWindowTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void EachUseOpensOneMoreAndAClickClosesIt() {
        InfoWindow::ShowInfo();
        InfoWindow::ShowInfo();
        const QList<InfoWindow*> windows = InfoWindows();
        QCOMPARE(windows.size(), 2);
        QVERIFY(windows[0] != windows[1]);

        const auto stacking = CreateWindowStacking();
        for (InfoWindow* info : windows) {
            QVERIFY(QTest::qWaitForWindowExposed(info));
            // A 496 x 216 client area inside the 2-pixel frame, centred, in the top band.
            QCOMPARE(info->size(), QSize(500, 220));
            QTRY_COMPARE(info->frameGeometry().center(), info->screen()->geometry().center());
            QTRY_VERIFY(stacking->IsAbove(*info));
            const QImage look = info->grab().toImage();
            // (0, 0) lies in the 2-pixel frame, (490, 200) in the client area close to its lower
            // right corner.
            QCOMPARE(look.pixelColor(0, 0), QColor(98, 98, 98));
            QCOMPARE(look.pixelColor(490, 200), QColor(255, 252, 200));
        }

        // A click on the picture closes one, a click on the text block the other.
        QPointer<InfoWindow> first = windows[0];
        QPointer<InfoWindow> second = windows[1];
        auto* picture = first->findChild<QLabel*>(QStringLiteral("infoPicture"));
        auto* text = second->findChild<QLabel*>(QStringLiteral("infoText"));
        QVERIFY(picture != nullptr && text != nullptr);
        QVERIFY(text->text().contains(QStringLiteral("VELTA ver. 1.04")));
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(40, 40));
        QTRY_VERIFY(first.isNull());
        // Closing one copy must leave the other alone.
        QVERIFY(!second.isNull());
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(100, 150));
        QTRY_VERIFY(second.isNull());
        QVERIFY(InfoWindows().isEmpty());
    }
};

QTEST_MAIN(InfoWindowTest)
#include "InfoWindowTest.moc"
