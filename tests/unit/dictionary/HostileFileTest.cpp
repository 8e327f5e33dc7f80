/*
 * Checks how the program meets input it cannot rely on: crafted dictionaries, paths that are no
 * regular files, a call that crashes or hangs, and a password source that could block. A refusal
 * shows as a DatabaseError, an empty optional or an empty password, depending on the layer. Where
 * dictionary contents are at stake the bytes are compared afterwards, because a refusal that
 * changed the file would be a failure too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <thread>

#include "HostileDictionaries.h"
#include "QtPrinting.h"
#include "dictionary/DatabasePassword.h"
#include "dictionary/IsolatedCall.h"
#include "dictionary/Sqlite.h"

namespace {

// A file that cannot be read yields a word of its own, so it cannot pass for an empty one in a
// comparison.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

// Opens as the program and as velta-lookup do, reads every headword, and
// returns the error; the file's bytes must stay as they were.
TEST(HostileFile, IsRefusedWithAClearMessageAndLeftAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorez.bts"));
    for (const HostileDictionary& hostile : HostileDictionaries()) {
        for (const auto mode : {Database::Mode::Exclusive, Database::Mode::ReadOnly}) {
            // Written anew for each mode, so the second open does not start from what the first
            // may have left.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(hostile.bytes);
            file.close();
            QString error;
            // Set once the constructor has returned, which tells a refusal at opening from an
            // error met while reading. If nothing is thrown, error stays empty and must equal an
            // empty message.
            bool opened = false;
            try {
                Database db(path, mode, QString());
                opened = true;
                Statement all = db.Prepare("SELECT cuvint, cuvinta, cuvintd FROM lista1");
                // Damage may lie in a page that is reached only while stepping, so the file is
                // read to its last row.
                while (all.Step()) {
                    for (int column = 0; column < 3; ++column) all.ColumnUtf8(column);
                }
            } catch (const DatabaseError& e) {
                error = QString::fromUtf8(e.what());
            }
            EXPECT_EQ(error, hostile.message) << hostile.name;
            EXPECT_EQ(opened, !hostile.refusedAtOpen) << hostile.name;
            EXPECT_EQ(Bytes(path), hostile.bytes) << hostile.name;
            EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal"))) << hostile.name;
        }
    }
}

TEST(HostileFile, AnOpenFileAllowsOnlyTheLookupsReads) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorez.bts"));
    const QByteArray sound = SoundDictionary();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sound);
    file.close();
    Database db(path, Database::Mode::Exclusive, QString());
    // Prepare itself must refuse, so that nothing of the statement runs. Stepping the recursive
    // query would never end, and randomblob would ask for 1000000000 bytes, so a limit applied
    // only while running would come too late.
    for (const char* sql : {
             "INSERT INTO lista2 VALUES (9, 'x')",
             "DELETE FROM matrix",
             "CREATE TABLE t (x)",
             "PRAGMA writable_schema=ON",
             "ATTACH 'other.db' AS other",
             "SELECT load_extension('x')",
             "SELECT randomblob(1000000000)",
             "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) SELECT i FROM r",
             "SELECT * FROM sqlite_temp_master",
         }) {
        EXPECT_THROW(db.Prepare(sql), DatabaseError) << sql;
    }
    // The counterpart of the list above: these functions must still prepare and run, or a stricter
    // filter would break the lookups unnoticed.
    Statement read = db.Prepare(
        "SELECT count(*), length(cuvint), substr(cuvint, 1, 2), velta_end_key(cuvint) || char(65) "
        "FROM lista2");
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.ColumnInt(0), 2);
    EXPECT_EQ(Bytes(path), sound);
}

TEST(HostileFile, NoFileButARegularOneIsOpened) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.bts"));
    // Nobody writes to this fifo, so a plain blocking open for reading would wait without end and
    // hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, dir.path()}) {
        try {
            Database db(path, Database::Mode::Exclusive, QString());
            ADD_FAILURE() << path.toStdString() << " opened";
        } catch (const DatabaseError& e) {
            // Only the end is compared, since the message begins with a name that differs between
            // the two paths.
            EXPECT_TRUE(
                std::string(e.what()).ends_with("is not a VELTA dictionary: not a regular file"))
                << e.what();
        }
    }
}

TEST(IsolatedCall, GivesTheAnswerOrNothingWhenTheChildDiesOrHangs) {
    using namespace std::chrono_literals;
    EXPECT_EQ(CallIsolated([] { return std::string("answer"); }, 10s, 100), "answer");
    // 200 characters against a limit of 100: an answer that is too long is dropped whole, not cut
    // to fit.
    EXPECT_EQ(CallIsolated([] { return std::string(200, 'x'); }, 10s, 100), std::nullopt);
    EXPECT_EQ(CallIsolated([]() -> std::string { throw std::runtime_error("x"); }, 10s, 100),
              std::nullopt);
    // abort ends the process it runs in, so getting past this line shows that the function ran in
    // a child.
    EXPECT_EQ(CallIsolated([]() -> std::string { ::abort(); }, 10s, 100), std::nullopt);
    // The child would sleep 60 s against a limit of 200 ms, so its answer comes too late to count.
    EXPECT_EQ(CallIsolated(
                  [] {
                      std::this_thread::sleep_for(60s);
                      return std::string("late");
                  },
                  200ms, 100),
              std::nullopt);
}

}  // namespace

namespace {

// Read once, the password is gone from what programs started later inherit; a key
// file is read only when it is a regular, small file.
TEST(DatabasePasswordSource, LeavesNothingForChildrenAndNeverBlocks) {
    QTemporaryDir dir;
    qputenv("VELTA_DB_PASSWORD", "s3cret");
    EXPECT_EQ(DatabasePassword(dir.path()), QStringLiteral("s3cret"));
    QProcess child;
    // env prints the environment it was given, and QProcess hands on the program's own by default,
    // so the output shows what any later child would inherit.
    child.start(QStringLiteral("/usr/bin/env"), {});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_FALSE(child.readAllStandardOutput().contains("s3cret"));

    const QString key = dir.filePath(QStringLiteral("vorez.key"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(key).constData(), 0600), 0);
    // With the variable gone the folder's key file is tried. As a fifo without a writer it must be
    // passed over, since reading it would block.
    EXPECT_EQ(DatabasePassword(dir.path()), QString());
    ASSERT_TRUE(QFile::remove(key));
    QFile file(key);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the first line is the password, without its carriage return and line feed.
    file.write("from the file\r\nsecond line\n");
    file.close();
    EXPECT_EQ(DatabasePassword(dir.path()), QStringLiteral("from the file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 100000 bytes without a line end: the file is refused as a whole rather than shortened to a
    // password nobody chose.
    file.write(QByteArray(100000, 'k'));
    file.close();
    EXPECT_EQ(DatabasePassword(dir.path()), QString());
}

}  // namespace
