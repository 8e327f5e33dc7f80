#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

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

    static void Chmod(const QString& path, mode_t mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }
    static void GiveTo(const Account& account, const QString& path) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), account.uid, account.gid), 0);
    }
};

// True when the write throws IniWriteError naming the full path.
bool WriteIsRefused(const QString& path) {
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
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(u"missing"_s)));
}

TEST_F(IniWriteErrorTest, ReadOnlyFileInWritableFolder) {
    const auto account = UnprivilegedAccount();
    if (!account) GTEST_SKIP() << "no unprivileged account";
    const QByteArray before = "[Lang]\nSource=en\n";
    WriteRaw(before);
    GiveTo(*account, m_dir.path());
    GiveTo(*account, Path());
    Chmod(Path(), 0444);

    const QString path = Path();
    const CheckResult result = RunAs(*account, [&] {
        if (::access(QFile::encodeName(path).constData(), W_OK) == 0) {
            return CheckResult::NotEnforced;
        }
        return WriteIsRefused(path) ? CheckResult::Passed : CheckResult::Failed;
    });
    if (result == CheckResult::NotEnforced) GTEST_SKIP() << "file modes are not enforced here";
    EXPECT_EQ(result, CheckResult::Passed);
    EXPECT_EQ(ReadRaw(), before);
}

TEST_F(IniWriteErrorTest, ReadOnlyFolder) {
    const auto account = UnprivilegedAccount();
    if (!account) GTEST_SKIP() << "no unprivileged account";
    const QByteArray before = "[Lang]\nSource=en\n";
    WriteRaw(before);
    GiveTo(*account, m_dir.path());
    GiveTo(*account, Path());
    Chmod(m_dir.path(), 0555);

    const QString folder = m_dir.path();
    const QString path = Path();
    const CheckResult result = RunAs(*account, [&] {
        if (::access(QFile::encodeName(folder).constData(), W_OK) == 0) {
            return CheckResult::NotEnforced;
        }
        // Both an existing file and a new one in the folder must fail.
        const bool refused = WriteIsRefused(path) && WriteIsRefused(folder + u"/other.ini"_s);
        return refused ? CheckResult::Passed : CheckResult::Failed;
    });
    if (result == CheckResult::NotEnforced) GTEST_SKIP() << "file modes are not enforced here";
    EXPECT_EQ(result, CheckResult::Passed);
    EXPECT_EQ(ReadRaw(), before);
}

TEST_F(IniWriteErrorTest, UnreadableFileIsNotOverwritten) {
    const auto account = UnprivilegedAccount();
    if (!account) GTEST_SKIP() << "no unprivileged account";
    const QByteArray before = "[Lang]\nSource=en\n";
    WriteRaw(before);
    GiveTo(*account, m_dir.path());
    GiveTo(*account, Path());
    Chmod(Path(), 0200);

    const QString path = Path();
    const CheckResult result = RunAs(*account, [&] {
        if (::access(QFile::encodeName(path).constData(), R_OK) == 0) {
            return CheckResult::NotEnforced;
        }
        return WriteIsRefused(path) ? CheckResult::Passed : CheckResult::Failed;
    });
    if (result == CheckResult::NotEnforced) GTEST_SKIP() << "file modes are not enforced here";
    EXPECT_EQ(result, CheckResult::Passed);
    EXPECT_EQ(ReadRaw(), before);
}

}  // namespace
