/*
 * Checks how a dictionary file is opened: which files are refused and with which message, and that
 * opening and reading leave the file unchanged. Tests build a one-word dictionary in a temporary
 * directory of their own, then damage it, lock it with a password, share it with another process
 * or change its mode and owner before opening it read-only. Errors arrive as DatabaseError, and
 * the tests compare the message text in full, so a change of wording in the opening code must be
 * made here too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "FixtureDictionary.h"
#include "Unprivileged.h"
#include "dictionary/QueryResult.h"

namespace {

// Builds a dictionary that holds the single word "wolf" and returns its path. The database and the
// writer are closed on return, so callers can read, change or reopen the file at once. An empty
// password makes a plain file.
QString CreateDictionary(const QTemporaryDir& dir, const QString& password) {
    QString path = dir.filePath(QStringLiteral("vorez.bts"));
    Database db(path, Database::Mode::Create, password);
    DictionaryWriter writer(db);
    writer.AddEnglishWord(1, QStringLiteral("wolf"));
    writer.Finish();
    return path;
}

TEST(Database, BadFilesFailWithTheEnginesMessage) {
    QTemporaryDir dir;
    const QString good = CreateDictionary(dir, QString());
    QFile original(good);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();

    struct Case {
        const char* name;
        QByteArray content;
        const char* message;
    };
    // SQLite's header is 100 bytes long, so the truncated file still looks like a database but has
    // lost its tables, which gives another message than a file with a wrong start. SQLite takes an
    // empty file for a new, empty database, so that case has a message of its own.
    const Case cases[] = {
        {"random.bts", QByteArray(4096, '\x5A'), "file is encrypted or is not a database"},
        {"truncated.bts", bytes.left(100), "database disk image is malformed"},
        {"text.bts", QByteArray("not a database at all, just some text\n").repeated(200),
         "file is encrypted or is not a database"},
        {"empty.bts", QByteArray(), "empty.bts is not a VELTA dictionary: the file is empty"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        // Opening and the first read share one try block, because the error may come from either;
        // which one it is does not matter here.
        try {
            Database db(path, Database::Mode::ReadOnly, QString());
            Statement statement = db.Prepare("select cuvint from lista2");
            statement.Step();
            ADD_FAILURE() << c.name << " opened";
        } catch (const DatabaseError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
    // Read-only mode must not create the file it fails to find.
    try {
        const Database db(dir.filePath(QStringLiteral("missing.bts")), Database::Mode::ReadOnly,
                          QString());
        ADD_FAILURE() << "a missing file opened";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "unable to open database file");
    }
}

// A file from before the form tables: told to rebuild it.
TEST(Database, AFileOfTheOlderLayoutMustBeRebuilt) {
    QTemporaryDir dir;
    const QString path = CreateDictionary(dir, QString());
    {
        // Create mode also opens an existing file, and with write access, so the tables can be
        // dropped. The inner block closes the database before the file is opened again.
        Database db(path, Database::Mode::Create, QString());
        db.Execute("DROP TABLE forme1; DROP TABLE forme2; DROP TABLE ortografie2");
    }
    try {
        const Database db(path, Database::Mode::ReadOnly, QString());
        ADD_FAILURE() << "a file of the older layout opened";
    } catch (const DatabaseError& e) {
        // Three tables are gone, but the message names just the first one found missing.
        EXPECT_STREQ(e.what(),
                     "vorez.bts is not a VELTA dictionary: missing table forme1: the file has "
                     "an older layout and must be rebuilt with velta-mkdict");
    }
}

TEST(Database, OpeningAndReadingLeaveTheFileAsItWas) {
    QTemporaryDir dir;
    const QString path = CreateDictionary(dir, QString());
    const auto bytes = [&] {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const QByteArray before = bytes();
    {
        // The block closes statement and database before the bytes are compared, so a write made
        // on closing would show as well.
        Database db(path, Database::Mode::ReadOnly, QString());
        Statement statement = db.Prepare("select * from lista2");
        while (statement.Step()) {
        }
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
}

TEST(Database, APasswordProtectsTheFileAndNeverShowsInMessages) {
    QTemporaryDir dir;
    const QString path = CreateDictionary(dir, QStringLiteral("abcdefghij"));
    // Tries no password at all and a wrong one of the same length as the right one. Both must give
    // the message of a file that is no database, without a hint that a password is needed.
    for (const QString& wrong : {QString(), QStringLiteral("wrongpassw")}) {
        try {
            Database db(path, Database::Mode::ReadOnly, wrong);
            ADD_FAILURE() << "opened with the wrong password";
        } catch (const DatabaseError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message, "file is encrypted or is not a database");
            EXPECT_EQ(message.find("abcdefghij"), std::string::npos);
        }
    }
    Database db(path, Database::Mode::ReadOnly, QStringLiteral("abcdefghij"));
    Statement statement = db.Prepare("select cuvint from lista2");
    ASSERT_TRUE(statement.Step());
    EXPECT_EQ(statement.ColumnText(0), QStringLiteral("wolf"));
}

// Nothing is ever written to a dictionary: readers in other processes share it.
TEST(Database, ReadersShareTheFile) {
    QTemporaryDir dir;
    const QString path = CreateDictionary(dir, QString());
    // Stays open while the child opens the same file, so a lock that keeps others out would make
    // the child fail.
    Database held(path, Database::Mode::ReadOnly, QString());
    const pid_t child = fork();
    if (child == 0) {
        try {
            Database other(path, Database::Mode::ReadOnly, QString());
            Statement statement = other.Prepare("select cuvint from lista2");
            // _exit ends the child without running the destructors and test code it inherited from
            // the parent. Code 0 means it read "wolf", 1 that it read something else, 2 that an
            // error was thrown.
            _exit(statement.Step() && statement.ColumnText(0) == QStringLiteral("wolf") ? 0 : 1);
        } catch (const DatabaseError&) {
            _exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent's own connection must still work after the child has come and gone.
    Statement statement = held.Prepare("select count(*) from lista2");
    ASSERT_TRUE(statement.Step());
    EXPECT_EQ(statement.ColumnInt(0), 1);
}

// As ssh treats a key file: what another user could rewrite under us is refused,
// whoever runs the check (root included, which file modes do not stop).
TEST(Database, AFileAnotherUserCouldChangeIsRefused) {
    QTemporaryDir dir;
    const QString path = CreateDictionary(dir, QString());
    const QByteArray file = QFile::encodeName(path);
    // Returns the error message, or an empty string when the file opens.
    const auto refusal = [&] {
        try {
            Database db(path, Database::Mode::ReadOnly, QString());
            return std::string();
        } catch (const DatabaseError& e) {
            return std::string(e.what());
        }
    };
    const std::string refused = "vorez.bts is not a VELTA dictionary: ";
    // Each mode differs from the usual 0644 in one point: 0664 adds writing for the group, 0646
    // for everyone else. 0444 allows no writing and must be accepted.
    ASSERT_EQ(::chmod(file.constData(), 0664), 0);
    EXPECT_EQ(refusal(), refused + "its group may write to it");
    ASSERT_EQ(::chmod(file.constData(), 0646), 0);
    EXPECT_EQ(refusal(), refused + "every user may write to it");
    ASSERT_EQ(::chmod(file.constData(), 0444), 0);
    EXPECT_EQ(refusal(), std::string());

    const std::optional<Account> other = UnprivilegedAccount();
    // Only root can give a file away, so the rest needs root and a second account. The checks
    // above have already run by then.
    if (::geteuid() != 0 || !other) GTEST_SKIP() << "no second account to own the file";
    ASSERT_EQ(::chown(file.constData(), other->uid, other->gid), 0);
    // The mode is still 0444, so ownership alone causes the refusal: an owner can make the file
    // writable again at will.
    EXPECT_EQ(refusal(), refused + "another user (uid " + std::to_string(other->uid) +
                             ") owns it and could change it");
}

}  // namespace
