/*
 * Forks a child that rewrites two keys without pause, kills it after a random delay, and checks
 * that the file it leaves is whole. Once the child is reaped, the parent reads the file both as
 * raw bytes and through IniFile, and the two views must agree. All rounds share one folder, so
 * what a round leaves is cleared before the next child starts.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "settings/IniFile.h"

namespace {

// A writer killed at any moment leaves either the old or the new complete file. A temporary
// file left behind shows that the kill came in the middle of a write: some rounds must.
TEST(IniKill, AWriterKilledMidWriteLeavesACompleteFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velta.ini"));
    QDir folder(dir.path());
    const QStringList temporaries{QStringLiteral(".velta.ini.tmp-*")};
    int interrupted = 0;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delay(0, 3000);
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            IniFile file(path);
            // The loop has no exit of its own: the child writes until the signal ends it.
            for (int i = 0;; ++i) {
                file.WriteInteger(QStringLiteral("Size"), QStringLiteral("Width"), i);
                file.WriteInteger(QStringLiteral("Size"), QStringLiteral("Height"), i);
            }
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Reaping the child first makes sure that nothing is written while the folder is examined.
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const QStringList left = folder.entryList(temporaries, QDir::Files | QDir::Hidden);
        if (!left.isEmpty()) ++interrupted;
        for (const QString& name : left) folder.remove(name);
        QFile written(path);
        if (!written.exists()) continue;  // killed before the first write
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        const IniFile file(path);
        const int width = file.ReadInteger(QStringLiteral("Size"), QStringLiteral("Width"), -1);
        const int height = file.ReadInteger(QStringLiteral("Size"), QStringLiteral("Height"), -1);
        ASSERT_GE(width, 0) << text.toStdString();
        const QByteArray expected = height < 0
                                        ? "[Size]\nWidth=" + QByteArray::number(width) + "\n"
                                        : "[Size]\nWidth=" + QByteArray::number(width) +
                                              "\nHeight=" + QByteArray::number(height) + "\n";
        ASSERT_EQ(text, expected) << "round " << round;
        // Width is written first, so a kill between the two writes leaves, say, Width=5 with
        // Height=4. After the very first write Height is missing and reads as -1.
        ASSERT_TRUE(height == width || height == width - 1 || height == -1) << text.toStdString();
        // Old values would upset the next round: Height=9 left beside a fresh Width=0 fits none of
        // the pairs allowed above.
        QFile::remove(path);
    }
    EXPECT_GT(interrupted, 0) << "no round was killed in the middle of a write";
}

}  // namespace
