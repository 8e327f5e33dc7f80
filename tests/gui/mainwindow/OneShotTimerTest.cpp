// The one-shot timers of the main window: a request while one is pending joins it.
#include <QtTest>

#include "mainwindow/OneShotTimer.h"

namespace {

// The time a 10 s timer has left before and after a second request made 50 ms after the first.
std::pair<int, int> RemainingAroundSecondRequest(void (OneShotTimer::*request)()) {
    OneShotTimer timer;
    timer.setInterval(10000);
    timer.setTimerType(Qt::PreciseTimer);
    timer.Arm();
    QTest::qWait(50);
    const int before = timer.remainingTime();
    (timer.*request)();
    return {before, timer.remainingTime()};
}

}  // namespace

class OneShotTimerTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void armingAPendingTimerKeepsItsTime() {
        const auto [before, after] = RemainingAroundSecondRequest(&OneShotTimer::Arm);
        QVERIFY(after >= 0);
        QVERIFY(after <= before);
    }

    void restartStartsTheWaitAfresh() {
        const auto [before, after] = RemainingAroundSecondRequest(&OneShotTimer::Restart);
        QVERIFY(after > before);
    }

    void requestsBeforeItFiresGiveOneRun() {
        OneShotTimer timer;
        int runs = 0;
        connect(&timer, &QTimer::timeout, [&runs] { ++runs; });
        timer.Arm();
        timer.Arm();
        timer.Arm();
        QTRY_COMPARE(runs, 1);
        QTest::qWait(20);
        QCOMPARE(runs, 1);
    }
};

QTEST_GUILESS_MAIN(OneShotTimerTest)
#include "OneShotTimerTest.moc"
