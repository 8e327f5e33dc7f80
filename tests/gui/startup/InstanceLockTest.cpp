#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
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
        if (child == 0) _exit(Held(name) ? 0 : 1);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static bool Held(const QString& name) {
        return HoldInstanceLock(name).state == InstanceLock::State::Held;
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
        QVERIFY(Held(name));
        QCOMPARE(ChildTries(name), 1);
        QCOMPARE(
            HoldInstanceLock(name).state,
            InstanceLock::State::HeldElsewhere);  // a second try of our own counts as another run
        QCOMPARE(ChildTries(UniqueName("other")), 0);
    }

    void aKilledHolderDoesNotBlock() {
        const QString name = UniqueName("killed");
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t holder = fork();
        if (holder == 0) {
            close(ready[0]);
            const char got = Held(name) ? 'y' : 'n';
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
        QVERIFY(Held(name));
    }

    // A runtime folder others may write, or a link, is not used: the lock goes to a
    // private folder in the user's cache, where no one else can make the name first.
    void aSharedOrMissingRuntimeFolderIsNotUsed() {
        QTemporaryDir home;
        QTemporaryDir shared;
        QVERIFY(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777)));
        const QString link = home.filePath(u"run-link"_s);
        QVERIFY(QFile::link(m_runtime.path(), link));
        const QString cacheFolder = home.filePath(u"cache"_s);
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheFolder));
        const QString name = UniqueName("shared");
        for (const QString& runtime : {shared.path(), link, QString()}) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
            // A lock another user planted in the shared folder changes nothing.
            QFile planted(shared.filePath(u"velta-"_s + name + u".lock"_s));
            QVERIFY(planted.open(QIODevice::WriteOnly));
            planted.close();
            QCOMPARE(ChildTries(name), 0);
        }
        const QString folder = cacheFolder + u"/velta"_s;
        QVERIFY(QFile::exists(folder + u"/velta-"_s + name + u".lock"_s));
        QCOMPARE(int(QFileInfo(folder).permissions() & 0x0077), 0);
        QVERIFY(QDir(m_runtime.path()).entryList({u"*shared*"_s}, QDir::Files).isEmpty());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        qunsetenv("XDG_CACHE_HOME");
    }

    // No folder to lock in is not "launched already": the reason is given.
    void noPrivateFolderSaysWhy() {
        const QByteArray home = qgetenv("HOME");
        qunsetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_CACHE_HOME");
        qunsetenv("HOME");
        const InstanceLock none = HoldInstanceLock(UniqueName("none"));
        QCOMPARE(none.state, InstanceLock::State::Unavailable);
        QVERIFY2(none.problem.contains(u"all unset"_s), qPrintable(none.problem));

        // A cache folder where "velta" is someone else's (or open to others) is not used.
        QTemporaryDir shared;
        const QString velta = shared.filePath(u"velta"_s);
        QVERIFY(QDir(shared.path()).mkdir(u"velta"_s));
        QVERIFY(QFile::setPermissions(velta, QFileDevice::Permissions(0x7777)));
        if (getuid() == 0) QCOMPARE(chown(QFile::encodeName(velta).constData(), 65534, 65534), 0);
        qputenv("XDG_CACHE_HOME", QFile::encodeName(shared.path()));
        const InstanceLock foreign = HoldInstanceLock(UniqueName("foreign"));
        QCOMPARE(foreign.state, InstanceLock::State::Unavailable);
        QVERIFY2(foreign.problem.contains(velta + u" is not the user's own"_s),
                 qPrintable(foreign.problem));
        QVERIFY(QDir(velta).entryList(QDir::Files).isEmpty());

        qputenv("HOME", home);
        qunsetenv("XDG_CACHE_HOME");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
};

QTEST_APPLESS_MAIN(InstanceLockTest)
#include "InstanceLockTest.moc"
