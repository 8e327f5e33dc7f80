// Jobs run off the calling thread, which goes on handling its events meanwhile.
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <thread>

#include "platform/x11/OffThread.h"

class OffThreadTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aJobRunsElsewhereWhileTheCallerHandlesEvents() {
        x11::OffThread thread;
        for (int run = 0; run < 3; ++run) {
            std::atomic<bool> eventHandled = false;
            QTimer::singleShot(0, [&] { eventHandled = true; });
            // The job waits for an event only the calling thread can handle.
            const std::thread::id ranOn = thread.Run([&] {
                while (!eventHandled) std::this_thread::yield();
                return std::this_thread::get_id();
            });
            QVERIFY(ranOn != std::this_thread::get_id());
        }
    }

    void aJobStartedFromTheEventsOfAnotherRunsAfterIt() {
        x11::OffThread thread;
        std::atomic<bool> innerStarted = false;
        int inner = 0;
        QTimer::singleShot(0, [&] {
            innerStarted = true;
            inner = thread.Run([] { return 2; });
        });
        const int outer = thread.Run([&] {
            while (!innerStarted) std::this_thread::yield();
            return 1;
        });
        QCOMPARE(outer, 1);
        QCOMPARE(inner, 2);
    }
};

QTEST_GUILESS_MAIN(OffThreadTest)
#include "OffThreadTest.moc"
