#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "FixtureDictionary.h"
#include "Unprivileged.h"
#include "dictionary/QueryResult.h"

namespace {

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
        try {
            Database db(path, Database::Mode::Exclusive, QString());
            Statement statement = db.Prepare("select cuvint from lista2");
            statement.Step();
            ADD_FAILURE() << c.name << " opened";
        } catch (const DatabaseError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
    try {
        const Database db(dir.filePath(QStringLiteral("missing.bts")), Database::Mode::Exclusive,
                          QString());
        ADD_FAILURE() << "a missing file opened";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "unable to open database file");
    }
}

// A file from before the form tables, in both open modes: told to rebuild it.
TEST(Database, AFileOfTheOlderLayoutMustBeRebuilt) {
    QTemporaryDir dir;
    const QString path = CreateDictionary(dir, QString());
    {
        Database db(path, Database::Mode::Create, QString());
        db.Execute("DROP TABLE forme1; DROP TABLE forme2; DROP TABLE ortografie2");
    }
    for (const auto mode : {Database::Mode::Exclusive, Database::Mode::ReadOnly}) {
        try {
            const Database db(path, mode, QString());
            ADD_FAILURE() << "a file of the older layout opened";
        } catch (const DatabaseError& e) {
            EXPECT_STREQ(e.what(),
                         "vorez.bts is not a VELTA dictionary: missing table forme1: the file has "
                         "an older layout and must be rebuilt with velta-mkdict");
        }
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
        Database db(path, Database::Mode::Exclusive, QString());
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

TEST(Database, AnExclusiveOpenRefusesOtherProcesses) {
    QTemporaryDir dir;
    const QString path = CreateDictionary(dir, QString());
    Database held(path, Database::Mode::Exclusive, QString());
    ASSERT_FALSE(held.IsReadOnly());

    const pid_t child = fork();
    if (child == 0) {
        try {
            Database other(path, Database::Mode::ReadOnly, QString());
            _exit(1);
        } catch (const DatabaseError& e) {
            _exit(std::string(e.what()) == "database is locked" ? 0 : 2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The holder itself goes on reading.
    Statement statement = held.Prepare("select count(*) from lista2");
    ASSERT_TRUE(statement.Step());
    EXPECT_EQ(statement.ColumnInt(0), 1);
}

TEST(Database, AFileTheUserMayNotWriteOpensReadOnlyAndShared) {
    QTemporaryDir dir;
    const QString path = CreateDictionary(dir, QString());
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
    const std::optional<Account> account = UnprivilegedAccount();
    if (!account) GTEST_SKIP() << "no unprivileged account here";
    const CheckResult result = RunAs(*account, [&] {
        Database first(path, Database::Mode::Exclusive, QString());
        Database second(path, Database::Mode::Exclusive, QString());
        Statement statement = second.Prepare("select cuvint from lista2");
        const bool read = first.IsReadOnly() && statement.Step() &&
                          statement.ColumnText(0) == QStringLiteral("wolf");
        return read ? CheckResult::Passed : CheckResult::Failed;
    });
    if (result == CheckResult::NotEnforced) GTEST_SKIP() << "file modes are not enforced here";
    EXPECT_EQ(result, CheckResult::Passed);
}

}  // namespace
