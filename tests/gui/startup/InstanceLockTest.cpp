#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>

#include "platform/InstanceLock.h"

using namespace Qt::Literals::StringLiterals;

// The single-instance guard across processes. No application object: the
// children are plain forks that take the lock or report that they cannot.
class InstanceLockTest : public QObject {
    Q_OBJECT

  private:
    // A name of this run only, so that a running program is not disturbed.
    static QString UniqueName(const char* what) {
        return u"VeltaTest-%1-%2"_s.arg(QLatin1String(what)).arg(getpid());
    }

    // In a child process: 0 when it got the lock, 1 when refused.
    static int ChildTries(const QString& name) {
        const pid_t child = fork();
        if (child == 0) _exit(HoldInstanceLock(name) ? 0 : 1);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    QTemporaryDir m_runtime;

  private Q_SLOTS:
    // The locks go to a runtime folder of the test's own.
    void initTestCase() {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void aSecondProcessIsRefused() {
        const QString name = UniqueName("held");
        QCOMPARE(ChildTries(name), 0);  // the child's lock ended with it
        QVERIFY(HoldInstanceLock(name));
        QCOMPARE(ChildTries(name), 1);
        QVERIFY(!HoldInstanceLock(name));  // a second try of our own counts as another run
        QCOMPARE(ChildTries(UniqueName("other")), 0);
    }

    void aKilledHolderDoesNotBlock() {
        const QString name = UniqueName("killed");
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t holder = fork();
        if (holder == 0) {
            close(ready[0]);
            const char got = HoldInstanceLock(name) ? 'y' : 'n';
            (void)!write(ready[1], &got, 1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char got = 0;
        QCOMPARE(read(ready[0], &got, 1), 1);
        close(ready[0]);
        QCOMPARE(got, 'y');
        QCOMPARE(ChildTries(name), 1);

        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
        QVERIFY(HoldInstanceLock(name));
    }
};

QTEST_APPLESS_MAIN(InstanceLockTest)
#include "InstanceLockTest.moc"
