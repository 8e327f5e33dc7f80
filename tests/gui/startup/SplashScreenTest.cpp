/*
 * Tests the 3000 ms pause and the splash window built on it, using a clock that advances only when
 * it is read. The clock's callback fires inside the pause, so a test can inspect the splash, or
 * try to close it, while Run has not yet returned. The flags gathered there and in the creation
 * callback are checked afterwards. The expected order is pause, creation callback, return with the
 * splash still visible, then destruction once the event loop runs. The splash is found by scanning
 * the top-level widgets, so the tests that make one wait for it to be gone.
 */
#include <QDeadlineTimer>
#include <QTimer>
#include <QtTest>
#include <cstdint>

#include "platform/EventWait.h"
#include "platform/WindowStacking.h"
#include "startup/SplashScreen.h"

namespace {

// A clock that moves on by a fixed step each time it is read.
class SteppingTicks : public TickSource {
  public:
    SteppingTicks(std::uint32_t start, std::uint32_t step) : m_now(start), m_step(step) {}
    // Read n returns start + (n - 1) * step, so the first read gives start itself, and the sum
    // wraps at 2^32. The count goes up before the callback runs, so a callback sees the number of
    // the read it is in.
    std::uint32_t Now() override {
        const std::uint32_t now = m_now;
        m_now += m_step;
        ++m_reads;
        if (m_onRead) m_onRead();
        return now;
    }
    std::uint32_t m_now;
    std::uint32_t m_step;
    int m_reads = 0;
    std::function<void()> m_onRead;
};

// The starts put the wrap at different points of a 3000 ms wait. From 0xFFFFFFFF - 2999 in steps
// of 1000 the fourth read, at 3000 ms, is exactly 0. From 0xFFFFFFFF in steps of 100 the second
// read is already 99.
void AddWrapRows() {
    QTest::addColumn<std::uint32_t>("start");
    QTest::addColumn<std::uint32_t>("step");
    QTest::newRow("from zero") << std::uint32_t{0} << std::uint32_t{30};
    QTest::newRow("across 2^31") << std::uint32_t{0x80000000u - 1500} << std::uint32_t{30};
    QTest::newRow("across 2^32") << std::uint32_t{0xFFFFFFFFu - 1500} << std::uint32_t{30};
    QTest::newRow("wrap on the last read")
        << std::uint32_t{0xFFFFFFFFu - 2999} << std::uint32_t{1000};
    QTest::newRow("first step wraps") << std::uint32_t{0xFFFFFFFFu} << std::uint32_t{100};
}

}  // namespace

class SplashScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void PausesFullTimeAcrossTheWrap_data() { AddWrapRows(); }
    void PausesFullTimeAcrossTheWrap() {
        QFETCH(std::uint32_t, start);
        QFETCH(std::uint32_t, step);
        SteppingTicks ticks(start, step);
        bool delivered = false;
        // A zero timer fires only when events are handled, so the flag tells a wait that serves
        // the event loop from one that merely blocks.
        QTimer::singleShot(0, [&delivered] { delivered = true; });

        WaitHandlingEvents(3000, UserInput::Handled, {}, ticks);

        // The last read saw at least 3000 ms, the one before it less.
        const std::uint64_t reads = static_cast<std::uint64_t>(ticks.m_reads);
        // The first read marks the start, so n reads span n - 1 steps. At step 30 the wait has to
        // end on read 101, as 100 * 30 = 3000, while read 100 saw only 2970.
        const std::uint64_t lastElapsed = (reads - 1) * step;
        QVERIFY(lastElapsed >= 3000);
        QVERIFY(lastElapsed - step < 3000);
        QVERIFY(delivered);
    }

    void SplashSequence_data() { AddWrapRows(); }
    void SplashSequence() {
        QFETCH(std::uint32_t, start);
        QFETCH(std::uint32_t, step);
        SteppingTicks ticks(start, step);
        SplashScreen* seen = nullptr;
        bool visibleDuringPause = true;
        bool refusedClose = true;
        ticks.m_onRead = [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* splash = qobject_cast<SplashScreen*>(widget)) seen = splash;
            }
            if (seen == nullptr) return;
            // A single read that finds the splash hidden turns this false for the rest of the run.
            visibleDuringPause = visibleDuringPause && seen->isVisible();
            // A close request while it pauses is refused.
            if (ticks.m_reads == 2) refusedClose = !seen->close() && seen->isVisible();
        };
        int created = 0;
        bool visibleWhileCreating = false;
        bool pauseOverWhenCreating = false;
        // The QPointer turns null when the splash is destroyed, which is how the end of its life
        // is observed below.
        QPointer<SplashScreen> splash = new SplashScreen(&ticks);
        // Made, nothing runs yet.
        QCOMPARE(ticks.m_reads, 0);
        QVERIFY(!splash->isVisible());
        splash->Run([&] {
            ++created;
            visibleWhileCreating = seen != nullptr && seen->isVisible();
            pauseOverWhenCreating = static_cast<std::uint64_t>(ticks.m_reads - 1) * step >= 3000;
        });

        QCOMPARE(created, 1);
        QVERIFY(seen == splash.data());
        QVERIFY(visibleDuringPause);
        QVERIFY(refusedClose);
        QVERIFY(visibleWhileCreating);
        QVERIFY(pauseOverWhenCreating);
        QVERIFY(splash->isVisible());  // until the event loop runs
        // The next data row scans the top-level widgets again, so this splash must not outlive its
        // row.
        QTRY_VERIFY(splash.isNull());
    }

    // The dictionary is read in the pause, once the splash is on screen; the pause still lasts.
    void WorkWhilePausingRunsOnceWithTheSplashOnScreen() {
        SteppingTicks ticks(0, 10);
        int ran = 0;
        bool shownWhenRun = false;
        int readsWhenRun = 0;
        bool ranBeforeCreating = false;
        bool pauseOverWhenCreating = false;
        QPointer<SplashScreen> splash = new SplashScreen(&ticks, [&] {
            ++ran;
            readsWhenRun = ticks.m_reads;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<SplashScreen*>(widget) != nullptr) {
                    shownWhenRun = widget->isVisible();
                }
            }
        });
        splash->Run([&] {
            ranBeforeCreating = ran == 1;
            pauseOverWhenCreating = (ticks.m_reads - 1) * 10 >= 3000;
        });
        QVERIFY(ranBeforeCreating);
        QVERIFY(pauseOverWhenCreating);
        QVERIFY(shownWhenRun);
        // At 10 ms a step the pause ends on read 301. A count below 300 means the work started
        // with at most 2980 ms gone.
        QVERIFY(readsWhenRun < 300);  // inside the pause, not after it
        QTRY_VERIFY(splash.isNull());
        // Counted after the splash is gone, so a second run during its teardown would show too.
        QCOMPARE(ran, 1);
    }

    void SplashShapeAndPlace() {
        // Slow enough a clock for the window manager to act during the pause.
        SteppingTicks ticks(0, 10);
        const auto stacking = CreateWindowStacking();
        SplashScreen* seen = nullptr;
        bool aboveDuringPause = false;
        ticks.m_onRead = [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* splash = qobject_cast<SplashScreen*>(widget)) seen = splash;
            }
            if (seen != nullptr && seen->isVisible()) {
                // One read that finds it on top is enough, because the window manager raises the
                // window some time after it is shown.
                aboveDuringPause = aboveDuringPause || stacking->IsAbove(*seen);
            }
        };
        // The main window, and any message its creation shows, must not open behind it.
        bool outOfBandWhenCreating = false;
        QPointer<SplashScreen> splash = new SplashScreen(&ticks);
        splash->Run([&] {
            // This deadline uses real time, not the stepping clock: leaving the top band also
            // depends on the window manager, and qWait lets its events in.
            QDeadlineTimer deadline(3000);
            while (!deadline.hasExpired() && stacking->IsAbove(*seen)) QTest::qWait(20);
            outOfBandWhenCreating = !stacking->IsAbove(*seen);
        });
        QVERIFY(aboveDuringPause);
        QVERIFY(outOfBandWhenCreating);
        // The window is five rows taller than its mask, so rows 356 to 360 belong to the window
        // but not to the visible shape.
        QCOMPARE(splash->size(), QSize(450, 361));
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);
        QTRY_COMPARE(splash->frameGeometry().center(), splash->screen()->geometry().center());

        const QRegion shape = splash->mask();
        QCOMPARE(shape, SplashScreen::Shape());
        QCOMPARE(shape.boundingRect(), QRect(0, 0, 450, 356));
        struct Point {
            int x, y;
            bool inside;
        };
        // The points pair the outermost pixels inside with the first ones outside. At (10, 10) the
        // ellipse sum taken at the pixel's centre is about 1.04, just outside, and at (11, 11)
        // about 0.96.
        const QList<Point> points = {
            {225, 0, true},    {0, 178, true},    {449, 178, true},  {225, 355, true},
            {450, 178, false}, {225, 356, false}, {225, 360, false}, {0, 0, false},
            {449, 0, false},   {0, 355, false},   {449, 355, false}, {10, 10, false},
            {11, 11, true},  // on the 70 x 81 ellipse's inside:
                             // (11.5-35)^2/35^2+(11.5-40.5)^2/40.5^2 < 1
        };
        for (const Point& p : points) {
            QVERIFY2(shape.contains(QPoint(p.x, p.y)) == p.inside,
                     qPrintable(QStringLiteral("(%1, %2)").arg(p.x).arg(p.y)));
        }
        // The four corners are mirror images.
        for (int y = 0; y < 356; ++y) {
            // The corner ellipse is 35 pixels wide to its centre, so columns 0 to 34 span it. In a
            // 450 x 356 shape x mirrors to 449 - x and y to 355 - y, so column 34 pairs with 415.
            for (int x : {0, 5, 15, 30, 34}) {
                const bool inside = shape.contains(QPoint(x, y));
                QCOMPARE(shape.contains(QPoint(449 - x, y)), inside);
                QCOMPARE(shape.contains(QPoint(x, 355 - y)), inside);
            }
        }
        QTRY_VERIFY(splash.isNull());
    }
};

QTEST_MAIN(SplashScreenTest)
#include "SplashScreenTest.moc"
