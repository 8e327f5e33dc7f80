/*
 * Checks the placement arithmetic on plain rectangles, without opening a window. Each data
 * function lists a starting rectangle and the expected result, and the test function of the same
 * name runs once for each row against a screen at (0, 0).
 */
#include <QtTest>

#include "mainwindow/WindowPlacement.h"

// Outer rectangles on a 1280 x 1024 screen, with openbox's frame (1, 1, 22, 5).
class WindowPlacementTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void paneGoesBesideTheMainWindow_data() {
        QTest::addColumn<QRect>("mainFrame");
        QTest::addColumn<QRect>("pane");
        // 362 wide: 360 inside the frame; as tall as the main window.
        QTest::newRow("right, with room") << QRect(69, 45, 632, 446) << QRect(701, 45, 362, 446);
        // The last fit on the right: 918 + 362 is exactly 1280.
        QTest::newRow("right, to the edge") << QRect(0, 0, 918, 446) << QRect(918, 0, 362, 446);
        // The main window ends at 1252, leaving 28 on the right, so the pane starts at 620 - 362 =
        // 258.
        QTest::newRow("left") << QRect(620, 45, 632, 446) << QRect(258, 45, 362, 446);
        // Neither side has 362, but 466 + 446 = 912 stays within 1024.
        QTest::newRow("below") << QRect(20, 20, 1202, 446) << QRect(20, 466, 362, 446);
        // No room anywhere: on the screen, over the main window.
        QTest::newRow("no room") << QRect(0, 0, 1280, 1000) << QRect(918, 0, 362, 1000);
    }
    void paneGoesBesideTheMainWindow() {
        QFETCH(QRect, mainFrame);
        QFETCH(QRect, pane);
        QCOMPARE(
            WindowPlacement::PaneBeside(mainFrame, QMargins(1, 22, 1, 5), QRect(0, 0, 1280, 1024)),
            pane);
    }

    void framesComeOntoTheScreen_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("on it") << QRect(99, 95, 382, 327) << QRect(99, 95, 382, 327);
        // Moved back by the overlap only: 1280 - 382 = 898 and 1024 - 327 = 697.
        QTest::newRow("past the right and the bottom")
            << QRect(5000, 3000, 382, 327) << QRect(898, 697, 382, 327);
        QTest::newRow("before the left, below the bottom")
            << QRect(-3000, 2400, 632, 446) << QRect(0, 578, 632, 446);
        // Cut to the screen's size as well as moved.
        QTest::newRow("larger than the screen")
            << QRect(-10, -10, 2000, 1500) << QRect(0, 0, 1280, 1024);
    }
    void framesComeOntoTheScreen() {
        QFETCH(QRect, frame);
        QFETCH(QRect, placed);
        QCOMPARE(WindowPlacement::OntoScreen(frame, QRect(0, 0, 1280, 1024)), placed);
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
