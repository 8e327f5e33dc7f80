/*
 * Checks which settings file the program picks and when the folder for it comes into being. The
 * file lies beside the program if that folder is writable and outside /usr, and otherwise in the
 * user's configuration folder, which follows XDG_CONFIG_HOME and falls back to HOME. Choosing a
 * path creates nothing; the first write through IniFile does, and it is also where an unsuitable
 * folder is refused. The tests point the environment variables at temporary folders, so the real
 * settings of whoever runs them stay untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Unprivileged.h"
#include "settings/IniFile.h"
#include "settings/SettingsPath.h"

using namespace Qt::StringLiterals;

namespace {

TEST(SettingsPathTest, MatchesTheFileNameInAnyCase) {
    struct Case {
        const char* name;
        QStringList files;
        QStringList folders;
        QString expected;
    };
    // An existing file keeps its spelling, the exact name wins when several match, and a folder of
    // that name does not count. With no match the lower case name is returned for a file yet to be
    // made.
    const Case cases[] = {
        {"empty folder", {}, {}, u"velta.ini"_s},
        {"upper case file", {u"VELTA.INI"_s}, {}, u"VELTA.INI"_s},
        {"exact name preferred", {u"Velta.Ini"_s, u"velta.ini"_s}, {}, u"velta.ini"_s},
        {"similar names", {u"velta.ini.bak"_s, u"xvelta.ini"_s}, {}, u"velta.ini"_s},
        {"folder is no file", {}, {u"VELTA.INI"_s}, u"velta.ini"_s},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const QString& file : c.files) {
            QFile f(dir.filePath(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        for (const QString& folder : c.folders) ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        EXPECT_EQ(SettingsFilePathIn(dir.path()), dir.filePath(c.expected)) << c.name;
    }
}

TEST(SettingsPathTest, LivesNextToTheExecutable) {
    // On Linux this link names the running executable, here the test program itself.
    const QFileInfo exe(QFile::symLinkTarget(u"/proc/self/exe"_s));
    const QFileInfo settings(SettingsFilePath());
    EXPECT_EQ(settings.absolutePath(), exe.absolutePath());
    // Case is ignored because a file already lying there may be spelled differently and would be
    // returned as it is.
    EXPECT_EQ(settings.fileName().compare(u"velta.ini"_s, Qt::CaseInsensitive), 0);
}

// Sets (or, with a null value, removes) an environment variable for one scope.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        // Null and empty differ here: QByteArray() removes the variable, while QByteArray("") sets
        // it to an empty text. The old value was saved by the initialisers above, before this
        // change.
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    // Scopes must nest, the last one made ending first, so that each puts back what it found.
    ~ScopedVariable() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

TEST(SettingsPathTest, UserFolderFollowsXdgConfigHome) {
    const QTemporaryDir home;
    // HOME is redirected as well, because the fallback is built from it.
    const ScopedVariable homeVariable("HOME", QFile::encodeName(home.path()));
    const QString fallback = home.filePath(u".config/velta"_s);
    struct Case {
        const char* name;
        QByteArray value;
        QString expected;
    };
    // Anything but an absolute path falls back to .config under HOME. The slash at the end of
    // "/srv/conf/" must not be doubled in the result.
    const Case cases[] = {
        {"unset", QByteArray(), fallback},
        {"empty", QByteArray(""), fallback},
        {"relative, which is invalid", QByteArray("conf"), fallback},
        {"absolute", QByteArray("/srv/conf/"), u"/srv/conf/velta"_s},
    };
    for (const Case& c : cases) {
        const ScopedVariable config("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(UserSettingsFolder(), c.expected) << c.name;
    }
}

// Gives each test an empty folder for the program and another for the user's configuration, with
// XDG_CONFIG_HOME pointing at the second.
class SettingsLocationTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_config.isValid() && m_program.isValid()); }

    QString UserFile() const { return m_config.filePath(u"velta/velta.ini"_s); }

    QTemporaryDir m_config;
    QTemporaryDir m_program;
    // Must be declared after m_config, whose path it reads. Members are destroyed in reverse, so
    // the variable is restored before the folder goes.
    ScopedVariable m_variable{"XDG_CONFIG_HOME", QFile::encodeName(m_config.path())};
};

TEST_F(SettingsLocationTest, WritableFolderOutsideUsrKeepsItsOwn) {
    EXPECT_EQ(SettingsFilePathFor(m_program.path()), m_program.filePath(u"velta.ini"_s));
}

// /usr is the package manager's, whoever may write there: root too gets a file of its own.
TEST_F(SettingsLocationTest, FolderInsideUsrSendsTheUserToTheirOwnFile) {
    // The link itself lies outside /usr, so comparing the text of the path is not enough: the
    // folder has to be resolved first.
    const QString link = m_program.filePath(u"link-to-usr-share"_s);
    ASSERT_TRUE(QFile::link(u"/usr/share"_s, link));
    for (const QString& folder : {u"/usr"_s, u"/usr/lib"_s, u"/usr/bin/"_s, link}) {
        EXPECT_EQ(SettingsFilePathFor(folder), UserFile()) << qPrintable(folder);
    }
}

TEST_F(SettingsLocationTest, FolderTheUserMayNotWriteSendsThemToTheirOwnFile) {
    // A folder that does not exist counts as one the user may not write.
    EXPECT_EQ(SettingsFilePathFor(m_program.filePath(u"missing"_s)), UserFile());

    const auto account = UnprivilegedAccount();
    if (!account) GTEST_SKIP() << "no unprivileged account";
    const QByteArray folder = QFile::encodeName(m_program.path());
    // The account is made the owner, so the missing write bit alone stands in its way.
    ASSERT_EQ(::chown(folder.constData(), account->uid, account->gid), 0);
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    const QString expected = UserFile();
    const CheckResult result = RunAs(*account, [&] {
        // Where the mode does not bind the account, the test proves nothing and is skipped instead
        // of failing.
        if (::access(folder.constData(), W_OK) == 0) return CheckResult::NotEnforced;
        return SettingsFilePathFor(m_program.path()) == expected ? CheckResult::Passed
                                                                 : CheckResult::Failed;
    });
    ::chmod(folder.constData(), 0700);
    if (result == CheckResult::NotEnforced) GTEST_SKIP() << "file modes are not enforced here";
    EXPECT_EQ(result, CheckResult::Passed);
}

TEST_F(SettingsLocationTest, UserFileKeepsTheCaseOfAnExistingName) {
    ASSERT_TRUE(QDir(m_config.path()).mkdir(u"velta"_s));
    QFile existing(m_config.filePath(u"velta/VELTA.INI"_s));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // The name match applies in the user's folder too; otherwise a second, lower case file would
    // appear beside this one.
    EXPECT_EQ(SettingsFilePathFor(u"/usr/lib"_s), existing.fileName());
}

// The folder, and its missing parents, come with the first write, private to the user.
TEST_F(SettingsLocationTest, FirstWriteCreatesTheUserFolder) {
    // Covers the fixture's value until the end of this test with a path whose two folders are both
    // missing.
    const ScopedVariable deeper("XDG_CONFIG_HOME", QFile::encodeName(m_config.filePath(u"a/b"_s)));
    const QString path = SettingsFilePathFor(u"/usr/lib"_s);
    ASSERT_EQ(path, m_config.filePath(u"a/b/velta/velta.ini"_s));
    EXPECT_FALSE(QFileInfo::exists(m_config.filePath(u"a"_s)));
    EXPECT_EQ(IniFile(path).ReadInteger(u"Size"_s, u"Width"_s, 630), 630);
    EXPECT_FALSE(QFileInfo::exists(m_config.filePath(u"a"_s))) << "created by a read";

    IniFile(path).WriteInteger(u"Size"_s, u"Width"_s, 700);
    EXPECT_EQ(IniFile(path).ReadInteger(u"Size"_s, u"Width"_s, 630), 700);
    for (const QString& folder : {u"a"_s, u"a/b"_s, u"a/b/velta"_s}) {
        struct stat st;
        // Every level is checked, since a parent left open to others would let them swap the
        // folder below it.
        ASSERT_EQ(::stat(QFile::encodeName(m_config.filePath(folder)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << qPrintable(folder);
    }
}

// A settings folder someone else could put in place, or a link to another folder, would send the
// settings elsewhere: such a folder is neither read nor written. A sticky shared folder (as /tmp)
// above a real folder of the user's own is fine.
TEST_F(SettingsLocationTest, OnlyTheUsersOwnRealFolderIsUsed) {
    const QTemporaryDir victim;
    const QByteArray victimFolder = QFile::encodeName(victim.path());
    const QString victimFile = victim.filePath(u"velta.ini"_s);
    const auto optional = UnprivilegedAccount();
    struct Case {
        const char* name;
        mode_t sharedMode;
        bool sharedByAnother;
        bool linked;  // "velta" a link to the victim's folder, else a real folder
        mode_t veltaMode;
        bool used;
    };
    // The folder above must belong to the user or be sticky, and velta must be a real folder that
    // others can't write. A link is refused even when both the link and its folder are the user's
    // own, while mode 0755 is accepted because it lets others read but not write.
    const Case cases[] = {
        {"link in a folder others may write", 0777, false, true, 0700, false},
        {"link in a folder another user owns", 0755, true, true, 0700, false},
        {"real folder in a folder another user owns", 0755, true, false, 0700, false},
        {"real folder others may write", 0700, false, false, 0777, false},
        {"our own link in our own folder", 0700, false, true, 0700, false},
        {"real folder in a sticky shared folder", 01777, false, false, 0700, true},
        {"real folder of our own", 0700, false, false, 0755, true},
    };
    for (const Case& c : cases) {
        // Giving a folder to another user takes root and an account to give it to; without both,
        // these rows are left out and the others still run.
        if (c.sharedByAnother && (::geteuid() != 0 || !optional)) continue;
        const QTemporaryDir shared;
        const QByteArray sharedFolder = QFile::encodeName(shared.path());
        const QString velta = shared.filePath(u"velta"_s);
        if (c.linked) {
            ASSERT_TRUE(QFile::link(victim.path(), velta));
        } else {
            ASSERT_EQ(::mkdir(QFile::encodeName(velta).constData(), c.veltaMode), 0);
            // The umask trims the mode given to mkdir: under 022 a request for 0777 makes 0755,
            // which is an accepted case. Setting the mode again makes it exact.
            ASSERT_EQ(::chmod(QFile::encodeName(velta).constData(), c.veltaMode), 0);
        }
        ASSERT_EQ(::chmod(sharedFolder.constData(), c.sharedMode), 0);
        if (c.sharedByAnother) {
            ASSERT_EQ(::chown(sharedFolder.constData(), optional->uid, optional->gid), 0);
        }
        const ScopedVariable config("XDG_CONFIG_HOME", sharedFolder);
        const QString path = SettingsFilePathFor(u"/usr/lib"_s);
        // The path is the same for suitable and unsuitable folders; the difference shows only when
        // IniFile uses it.
        ASSERT_EQ(path, velta + u"/velta.ini"_s) << c.name;
        bool written = true;
        try {
            IniFile(path).WriteInteger(u"Size"_s, u"Width"_s, 700);
        } catch (const IniWriteError&) {
            written = false;
        }
        EXPECT_EQ(written, c.used) << c.name;
        // Checked in every row: a write that followed the link would leave its file here.
        EXPECT_FALSE(QFileInfo::exists(victimFile)) << c.name;
        // A refused folder reads as if it were empty, so the default 630 comes back in place of
        // 700.
        EXPECT_EQ(IniFile(path).ReadInteger(u"Size"_s, u"Width"_s, 630), c.used ? 700 : 630)
            << c.name;
        ::chown(sharedFolder.constData(), ::getuid(), ::getgid());
        ::chmod(sharedFolder.constData(), 0700);
    }
}

}  // namespace
