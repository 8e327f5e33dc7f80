/*
 * Opens damaged, swapped and unusual files and checks that they end in a clear error, with the
 * caller alive and the files unchanged. Further tests cover the SQL an open dictionary accepts,
 * the call that runs a helper program in a child process, and where the password is read from.
 * Several tests fork: the child makes the situation, such as a swapped file or an abandoned
 * transaction, and the parent opens the dictionary. Sound and hostile contents come from shared
 * fixtures, which also give the expected message for each hostile file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>

#include "HostileDictionaries.h"
#include "QtPrinting.h"
#include "dictionary/DatabasePassword.h"
#include "dictionary/IsolatedCall.h"
#include "dictionary/Sqlite.h"

namespace {

// A file that cannot be opened gives the word "unreadable" and not an empty array, so a lost file
// is not mistaken for an empty one in a comparison.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

// Returns void because the ASSERT macros leave the function with a plain return. The file is
// closed, and so fully written, when the function ends.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Hidden files are included so that nothing left in the directory is missed; sorting by name gives
// a fixed order to compare with.
QStringList FilesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The swapper puts a file that crashes the engine and a sound one in turn in
// the path's place: whichever file the open found is the one checked and read.
TEST(HostileFile, AFileSwappedAfterTheCheckIsNotTheOneRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorez.bts"));
    Write(path, SoundDictionary());
    const std::vector<HostileDictionary> hostile = HostileDictionaries();
    // The crashing file is picked by its expected message, so the fixtures must keep one that ends
    // in these words.
    const auto crashing = std::find_if(hostile.begin(), hostile.end(), [](const auto& h) {
        return h.message.endsWith(QLatin1String("its schema cannot be read"));
    });
    ASSERT_NE(crashing, hostile.end());
    // Contents and names are prepared before the fork, so the child's loop needs little more than
    // system calls.
    const QByteArray sound = SoundDictionary();
    const QByteArray target = QFile::encodeName(path);
    // Lies in the same directory because rename replaces a file in one step only within one file
    // system.
    const QByteArray next = QFile::encodeName(dir.filePath(QStringLiteral("next")));
    const pid_t swapper = ::fork();
    if (swapper == 0) {
        // Even turns install the sound file, odd ones the crashing one. Each is written in full
        // under the other name and then renamed, so the path holds a whole file at every moment.
        // The loop ends when a write fails or the parent kills the child.
        for (int turn = 0;; ++turn) {
            const QByteArray& bytes = turn % 2 ? crashing->bytes : sound;
            const int fd = ::open(next.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::write(fd, bytes.constData(), bytes.size()) != bytes.size()) ::_exit(1);
            ::close(fd);
            ::rename(next.constData(), target.constData());
        }
    }
    int read = 0;
    int refused = 0;
    // How often each file is met depends on timing, so the two counts are not checked singly. What
    // must hold is that each run gives either the sound file's 2 rows or the crashing file's
    // message; a mix of the two files would give something else.
    for (int run = 0; run < 40; ++run) {
        try {
            Database db(path, Database::Mode::ReadOnly, QString());
            Statement all = db.Prepare("SELECT count(*) FROM lista1");
            ASSERT_TRUE(all.Step());
            EXPECT_EQ(all.ColumnInt(0), 2);
            ++read;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), crashing->message);
            ++refused;
        }
    }
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
    EXPECT_EQ(read + refused, 40);
}

// Opened immutable: nothing beside the file is read, replayed or made.
TEST(HostileFile, JournalsAndWalFilesBesideItAreLeftAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorez.bts"));
    const QString journal = path + QStringLiteral("-journal");
    // A hot journal: a writer that died in a transaction it had to spill.
    Write(path, SoundDictionary());
    const pid_t writer = ::fork();
    if (writer == 0) {
        Database db(path, Database::Mode::Create, QString());
        // A cache of one page cannot hold the roughly 100 KB inserted below, so SQLite writes
        // changed pages to the file before a commit and needs the journal on disk to undo them.
        // The child then leaves through _exit with the transaction open, so no destructor rolls it
        // back or removes the journal.
        db.Execute("PRAGMA cache_size=1; BEGIN;");
        for (int i = 0; i < 200; ++i) {
            db.Execute("INSERT INTO lista2 VALUES (" + std::to_string(100 + i) + ", '" +
                       std::string(500, 'x') + "')");
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    // Without a journal left behind, the checks below would prove nothing.
    ASSERT_TRUE(QFile::exists(journal));
    const QByteArray fileBefore = Bytes(path);
    const QByteArray journalBefore = Bytes(journal);
    try {
        Database db(path, Database::Mode::ReadOnly, QString());
        Statement all = db.Prepare("SELECT count(*) FROM lista1");
        all.Step();
    } catch (const DatabaseError&) {
        // Read as it is or refused: either way it stays as it is.
    }
    EXPECT_EQ(Bytes(path), fileBefore);
    EXPECT_EQ(Bytes(journal), journalBefore);
    // The list also shows that no further file was made beside the two.
    EXPECT_EQ(FilesIn(dir),
              QStringList({QStringLiteral("vorez.bts"), QStringLiteral("vorez.bts-journal")}));

    // A file in WAL mode with frames beside it is refused, and nothing is made.
    ASSERT_TRUE(QFile::remove(journal));
    QByteArray wal = SoundDictionary();
    // Bytes 18 and 19 of an SQLite header are the write and read versions of the format; 2 in both
    // marks a file in WAL mode.
    wal[18] = 2;
    wal[19] = 2;
    Write(path, wal);
    Write(path + QStringLiteral("-wal"), QByteArray(8192, '\x5A'));
    try {
        Database db(path, Database::Mode::ReadOnly, QString());
        ADD_FAILURE() << "a WAL file opened";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(),
                     "vorez.bts is not a VELTA dictionary: it is in WAL mode, which VELTA does "
                     "not read");
    }
    EXPECT_EQ(Bytes(path), wal);
    EXPECT_EQ(FilesIn(dir),
              QStringList({QStringLiteral("vorez.bts"), QStringLiteral("vorez.bts-wal")}));
}

// Opens as the program and as velta-lookup do, reads every headword, and
// returns the error; the file's bytes must stay as they were.
TEST(HostileFile, IsRefusedWithAClearMessageAndLeftAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorez.bts"));
    for (const HostileDictionary& hostile : HostileDictionaries()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(hostile.bytes);
        file.close();
        QString error;
        bool opened = false;
        try {
            Database db(path, Database::Mode::ReadOnly, QString());
            // Reached only if the constructor did not throw, which tells a refusal at opening from
            // an error met later while reading.
            opened = true;
            Statement all = db.Prepare("SELECT cuvint, cuvinta, cuvintd FROM lista1");
            while (all.Step()) {
                // Fetching the columns makes the engine read the stored text too, so damage inside
                // a row comes to light and not just damage in the structure.
                for (int column = 0; column < 3; ++column) all.ColumnUtf8(column);
            }
        } catch (const DatabaseError& e) {
            error = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(error, hostile.message) << hostile.name;
        EXPECT_EQ(opened, !hostile.refusedAtOpen) << hostile.name;
        EXPECT_EQ(Bytes(path), hostile.bytes) << hostile.name;
        // The file's bytes alone would not show a journal made beside it.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal"))) << hostile.name;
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
    Database db(path, Database::Mode::ReadOnly, QString());
    // Each statement must fail in Prepare, before it can run. The list covers writes, schema
    // changes, settings, other files, loaded code, huge results, endless recursion and an internal
    // table.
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
    // The counterpart to the list above: the functions named here must stay allowed, among them
    // velta_end_key, which SQLite itself does not have.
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
    // Opening a FIFO for reading normally waits until a writer turns up. None does here, so an
    // opening that waits would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, dir.path()}) {
        try {
            Database db(path, Database::Mode::ReadOnly, QString());
            ADD_FAILURE() << path.toStdString() << " opened";
        } catch (const DatabaseError& e) {
            // Compares the end only, because the message starts with the file's name, which
            // differs between the two.
            EXPECT_TRUE(
                std::string(e.what()).ends_with("is not a VELTA dictionary: not a regular file"))
                << e.what();
        }
    }
}

// Through a shell in the checker's place: the answer, the input and the
// descriptor reach it, and a child that dies, fails, says too much, ignores its
// input or hangs gives no answer and leaves the caller as it was.
TEST(IsolatedCall, GivesTheAnswerOrNothingWhenTheChildDiesOrHangs) {
    using namespace std::chrono_literals;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("passed"));
    Write(path, "the open file");
    // The flag closes this descriptor when a program is started, so the script that reads
    // descriptor 3 works only if the call passes the file on itself.
    const int passed = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(passed, 0);
    // 1 MiB is more than a pipe holds by default on Linux, so a caller that insisted on writing it
    // all to a script that does not read would be stuck or get a broken pipe. The answer "early"
    // must arrive all the same.
    const std::string bigInput(1 << 20, 'k');
    struct Case {
        const char* script;
        std::string_view input;
        std::chrono::milliseconds limit;
        std::optional<std::string> answer;
    } cases[] = {
        {"printf answer; echo noise >&2", {}, 10s, "answer"},
        {"cat; printf +; cat <&3", "s3cret", 10s, "s3cret+the open file"},
        {"head -c 200 /dev/zero", {}, 10s, std::nullopt},
        {"printf partial; exit 1", {}, 10s, std::nullopt},
        {"kill -SEGV $$", {}, 10s, std::nullopt},
        {"exec sleep 60", {}, 200ms, std::nullopt},
        {"printf early", bigInput, 10s, "early"},
    };
    for (const Case& c : cases) {
        // The last argument limits the answer to 100 bytes, so the script that prints 200 gives
        // nothing. The one that prints "partial" and exits with 1 gives nothing either: output
        // counts only after a clean exit. The sleeping script has 200 ms, the others 10 s.
        EXPECT_EQ(CallIsolated("/bin/sh", {"-c", c.script}, c.input, passed, c.limit, 100),
                  c.answer)
            << c.script;
    }
    // A program that cannot be started gives the same empty result as one that fails; -1 stands
    // for no descriptor to pass.
    EXPECT_EQ(CallIsolated("/nonexistent/checker", {}, {}, -1, 10s, 100), std::nullopt);
    ::close(passed);
}

}  // namespace

namespace {

// Read once, the password is gone from what programs started later inherit; a key
// file is read only when it is a regular, small file.
TEST(DatabasePasswordSource, LeavesNothingForChildrenAndNeverBlocks) {
    QTemporaryDir dir;
    qputenv("VELTA_DB_PASSWORD", "s3cret");
    // There is no key file yet, so this password can come only from the environment. The read also
    // removes the variable, which the child process below confirms by printing its environment.
    EXPECT_EQ(DatabasePassword(dir.path()), QStringLiteral("s3cret"));
    QProcess child;
    child.start(QStringLiteral("/usr/bin/env"), {});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_FALSE(child.readAllStandardOutput().contains("s3cret"));

    const QString key = dir.filePath(QStringLiteral("vorez.key"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(key).constData(), 0600), 0);
    // The variable is gone by now, so the key file is what is left to ask. A FIFO in its place
    // must give an empty password at once and not wait for a writer.
    EXPECT_EQ(DatabasePassword(dir.path()), QString());
    ASSERT_TRUE(QFile::remove(key));
    QFile file(key);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("from the file\r\nsecond line\n");
    file.close();
    // The first line alone is the password, without its line ending, here a carriage return and a
    // newline.
    EXPECT_EQ(DatabasePassword(dir.path()), QStringLiteral("from the file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 100000 bytes exceed what is accepted as a key file. The result is an empty password, not one
    // cut to the limit.
    file.write(QByteArray(100000, 'k'));
    file.close();
    EXPECT_EQ(DatabasePassword(dir.path()), QString());
}

}  // namespace
