#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtTest>
#include <csignal>

#include "platform/TerminationRequests.h"

class TerminationTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Whatever holds the event loop up once the request came (here a handler that never
    // returns, in the field a bus that does not answer), the program ends soon after.
    void AnExitThatHangsIsEndedAfterTheDeadline() {
        QElapsedTimer elapsed;
        elapsed.start();
        const pid_t child = ::fork();
        if (child == 0) {
            OnTerminationRequest([] {
                for (;;) ::pause();
            });
            ::kill(::getpid(), SIGTERM);
            QCoreApplication::exec();
            ::_exit(0);
        }
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0 && elapsed.elapsed() < 30000) {
            QTest::qWait(20);
        }
        if (!WIFEXITED(status)) ::kill(child, SIGKILL);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 1);
        QVERIFY2(elapsed.elapsed() >= 1900, qPrintable(QString::number(elapsed.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TerminationTest)
#include "TerminationTest.moc"
