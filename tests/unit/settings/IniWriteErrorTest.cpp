#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <functional>

#include "IniFixture.h"
#include "Unprivileged.h"

using namespace Qt::StringLiterals;

namespace {

class IniWriteErrorTest : public IniFixture {
  protected:
    void TearDown() override {
        // Let the scratch folder be removed again when we are not root.
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700);
    }

    // A static void function may use ASSERT, but a failure returns from this helper alone and the
    // calling test goes on.
    static void Chmod(const QString& path, mode_t mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }
    static void GiveTo(const Account& account, const QString& path) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), account.uid, account.gid), 0);
    }
};

// True when the write throws IniWriteError naming the full path.
bool WriteIsRefused(const QString& path) {
    // An IniWriteError with another message returns false, and so does a write that succeeds. The
    // reason goes to stderr, because the callers inside RunAs pass on just a CheckResult.
    try {
        IniFile(path).WriteString(u"Lang"_s, u"Source"_s, u"ro"_s);
    } catch (const IniWriteError& e) {
        const std::string expected = "Unable to write to " + path.toStdString();
        if (e.what() == expected) return true;
        std::fprintf(stderr, "message was \"%s\"\n", e.what());
        return false;
    }
    std::fprintf(stderr, "write to %s succeeded\n", qPrintable(path));
    return false;
}

TEST_F(IniWriteErrorTest, MissingFolder) {
    const QString path = m_dir.filePath(u"missing/velta.ini"_s);
    EXPECT_TRUE(WriteIsRefused(path));
    // The refused write must not have made the parent folder on its way.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(u"missing"_s)));
}

// Modes that forbid the write to an account that is not root: the write is refused with the
// file's name and the file stays as it was.
TEST_F(IniWriteErrorTest, ModesThatForbidTheWriteLeaveTheFileAsItWas) {
    const auto account = UnprivilegedAccount();
    if (!account) GTEST_SKIP() << "no unprivileged account";
    struct Case {
        const char* name;
        bool onFolder;  // the mode is the folder's, else the file's
        mode_t mode;
        int deniedAccess;
    };
    const Case cases[] = {
        {"a read-only file in a writable folder", false, 0444, W_OK},
        {"a read-only folder", true, 0555, W_OK},
        {"an unreadable file", false, 0200, R_OK},
    };
    const QByteArray before = "[Lang]\nSource=en\n";
    const QString folder = m_dir.path();
    const QString path = Path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left its modes; an unprivileged owner must undo them to write.
        Chmod(folder, 0700);
        if (QFileInfo::exists(path)) Chmod(path, 0600);
        WriteRaw(before);
        GiveTo(*account, folder);
        GiveTo(*account, path);
        Chmod(path, 0600);
        const QString target = c.onFolder ? folder : path;
        Chmod(target, c.mode);

        const CheckResult result = RunAs(*account, [&] {
            if (::access(QFile::encodeName(target).constData(), c.deniedAccess) == 0) {
                return CheckResult::NotEnforced;
            }
            // In a read-only folder a new file must fail as well as the existing one.
            const bool refused =
                WriteIsRefused(path) && (!c.onFolder || WriteIsRefused(folder + u"/other.ini"_s));
            return refused ? CheckResult::Passed : CheckResult::Failed;
        });
        if (result == CheckResult::NotEnforced) GTEST_SKIP() << "file modes are not enforced here";
        EXPECT_EQ(result, CheckResult::Passed);
        Chmod(folder, 0700);
        Chmod(path, 0600);
        EXPECT_EQ(ReadRaw(), before);
    }
}

// What stands at the settings file's name is never written through or replaced
// unless it is a regular file with a write bit, whoever runs the program; reading
// never blocks on it, and gives the defaults.
TEST_F(IniWriteErrorTest, LinksSpecialFilesAndReadOnlyFilesAreLeftAlone) {
    const QString other = m_dir.filePath(u"other.txt"_s);
    const QByteArray otherBytes = "the victim's own file\n";
    struct Case {
        const char* name;
        // Creates the object under test at Path(); the loop clears the place before each call.
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"link to another file",
         [&] {
             QFile file(other);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(otherBytes);
             file.close();
             ASSERT_TRUE(QFile::link(other, Path()));
         }},
        {"dangling link", [&] { ASSERT_TRUE(QFile::link(other, Path())); }},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0666), 0); }},
        {"folder", [&] { ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"velta.ini"_s)); }},
        {"file without a write bit",
         [&] {
             WriteRaw("[Lang]\nSource=en\n");
             Chmod(Path(), 0444);
         }},
    };
    for (const Case& c : cases) {
        // remove() deletes a link and not its target, and it does not delete a folder, so the
        // three possible leftovers need three calls.
        QFile::remove(Path());
        QDir(m_dir.path()).rmdir(u"velta.ini"_s);
        QFile::remove(other);
        c.plant();
        const QFileInfo before(Path());
        // Reading a FIFO here would block the test itself.
        const auto content = [&] { return QFileInfo(Path()).isFile() ? ReadRaw() : QByteArray(); };
        const QByteArray bytes = content();
        // No planted content has this key, so the default is right for all the cases, including
        // the readable file, which holds just [Lang].
        EXPECT_EQ(Ini().ReadString(u"Size"_s, u"Width"_s, u"none"_s), u"none"_s) << c.name;
        EXPECT_TRUE(WriteIsRefused(Path())) << c.name;
        const QFileInfo after(Path());
        EXPECT_EQ(after.isSymLink(), before.isSymLink()) << c.name;
        EXPECT_EQ(after.isFile(), before.isFile()) << c.name;
        EXPECT_EQ(content(), bytes) << c.name;
        // A dangling link does not get its target made.
        EXPECT_EQ(QFile::exists(other), before.exists() && before.isSymLink()) << c.name;
        if (QFile::exists(other)) {
            QFile file(other);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The bytes behind the link must be unchanged, which shows that the write did not
            // follow it.
            EXPECT_EQ(file.readAll(), otherBytes) << c.name;
        }
        // A refused write must also clean up after itself. Names that start with a dot are listed
        // only with the Hidden filter.
        EXPECT_EQ(QDir(m_dir.path()).entryList({u".velta.ini*"_s}, QDir::Files | QDir::Hidden),
                  QStringList())
            << c.name;
        ::chmod(QFile::encodeName(Path()).constData(), 0644);
    }
}

}  // namespace
