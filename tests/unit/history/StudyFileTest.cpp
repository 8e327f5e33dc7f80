#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "history/History.h"
#include "history/HistoryLocation.h"
#include "history/StudyDatabase.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A history file of a few words, then damaged by `harm`.
QByteArray GoodFile(const QString& path) {
    {
        auto file = StudyDatabase::Open(path, nullptr);
        History history(file->Db(), 100);
        for (int i = 0; i < 200; ++i) {
            history.Record(QString::number(i), QString::number(i), u"ro-en"_s, i);
        }
    }
    return Bytes(path);
}

TEST(StudyFile, RefusesBadFilesWithAReasonAndLeavesThemAlone) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"not a database", [](const QString& p) { Write(p, QByteArray(4096, 'x')); },
         "not a database"},
        {"damaged",
         [](const QString& p) {
             QByteArray bytes = GoodFile(p);
             for (qsizetype i = 4096; i < bytes.size(); i += 7) bytes[i] = char(0xA5);
             QFile::remove(p + u"-wal"_s);
             Write(p, bytes);
         },
         "damaged"},
        {"truncated header", [](const QString& p) { Write(p, GoodFile(p).left(100)); }, "damaged"},
        {"another program's tables",
         [](const QString& p) {
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(p).constData(), &db);
             sqlite3_exec(db, "CREATE TABLE passwords(x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "other tables"},
        {"a link",
         [](const QString& p) {
             GoodFile(p + u".real"_s);
             ::symlink(QFile::encodeName(p + u".real"_s).constData(), QFile::encodeName(p));
         },
         "link"},
        {"a FIFO", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
         "not a regular file"},
        {"read-only",
         [](const QString& p) {
             GoodFile(p);
             ::chmod(QFile::encodeName(p).constData(), 0400);
         },
         "read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"velta-history.db"_s);
        c.make(path);
        struct stat before {};
        ::lstat(QFile::encodeName(path).constData(), &before);
        const QByteArray bytes = S_ISREG(before.st_mode) ? Bytes(path) : QByteArray();
        QString problem;
        EXPECT_EQ(StudyDatabase::Open(path, &problem), nullptr);
        EXPECT_TRUE(problem.contains(QLatin1String(c.reason))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(path));
        if (S_ISREG(before.st_mode)) {
            EXPECT_EQ(Bytes(path), bytes);
        }
    }
}

TEST(StudyFile, RefusesAnotherUsersFile) {
    if (::getuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"velta-history.db"_s);
    GoodFile(path);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    QString problem;
    EXPECT_EQ(StudyDatabase::Open(path, &problem), nullptr);
    EXPECT_TRUE(problem.contains(u"another user"_s)) << problem.toStdString();
}

TEST(StudyFile, ANewFileIsPrivate) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"velta-history.db"_s);
    ASSERT_NE(StudyDatabase::Open(path, nullptr), nullptr);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A child records words as fast as it can and says after each commit how many it has; it is
// killed in the middle of a write. The file opens and holds all it said it had.
TEST(StudyFile, SigkillDuringWritesLosesAtMostTheLastWord) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"velta-history.db"_s);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        auto file = StudyDatabase::Open(path, nullptr);
        if (!file) ::_exit(2);
        History history(file->Db(), 1000000);
        for (int i = 1;; ++i) {
            history.Record(QString::number(i), QString::number(i), u"ro-en"_s, i);
            if (::write(pipeEnds[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
    }
    ::close(pipeEnds[1]);
    int committed = 0;
    int read = 0;
    while (committed < 300 && ::read(pipeEnds[0], &read, sizeof read) == sizeof read) {
        committed = read;
    }
    ::kill(child, SIGKILL);
    while (::read(pipeEnds[0], &read, sizeof read) == sizeof read) committed = read;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    QString problem;
    auto file = StudyDatabase::Open(path, &problem);
    ASSERT_TRUE(file) << problem.toStdString();
    History history(file->Db(), 1000000);
    const auto words = history.Words();
    ASSERT_GE(words.size(), std::size_t(committed));
    EXPECT_LE(words.size(), std::size_t(committed) + 1);
    EXPECT_EQ(words.back().word, u"1"_s);
}

TEST(StudyFile, LiesBesideAProgramFolderSettingsElseInThePrivateDataFolder) {
    QTemporaryDir dir;
    EXPECT_EQ(StudyFilePathFor(dir.filePath(u"velta.ini"_s)), dir.filePath(u"velta-history.db"_s));
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(u"config"_s)));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(u"data"_s)));
    const QString inUserSettings = dir.filePath(u"config/velta/velta.ini"_s);
    EXPECT_EQ(StudyFilePathFor(inUserSettings), dir.filePath(u"data/velta/velta-history.db"_s));
    struct stat status {};
    ::stat(QFile::encodeName(dir.filePath(u"data/velta"_s)).constData(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // A link where the folder should be is not followed.
    QDir(dir.filePath(u"data"_s)).removeRecursively();
    QDir().mkpath(dir.filePath(u"data"_s));
    QDir().mkpath(dir.filePath(u"elsewhere"_s));
    ::symlink(QFile::encodeName(dir.filePath(u"elsewhere"_s)).constData(),
              QFile::encodeName(dir.filePath(u"data/velta"_s)).constData());
    EXPECT_EQ(StudyFilePathFor(inUserSettings), QString());
    for (const auto& [name, value] :
         {std::pair{"XDG_CONFIG_HOME", oldConfig}, {"XDG_DATA_HOME", oldData}}) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

}  // namespace
