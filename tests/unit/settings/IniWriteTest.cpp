/*
 * Checks what a write does to the settings file and to the folder around it. The table test
 * compares whole files before and after, since a write may touch a single line and must follow the
 * line ends already in use. The other tests cover a file built from nothing, the mode of the file,
 * temporary files beside it, and names that are refused. Each works on the fixture's own folder,
 * and the tests that list it expect no stray files there.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <QDir>
#include <QRegularExpression>
#include <ctime>

#include "IniFixture.h"

using namespace Qt::StringLiterals;

namespace {

using IniWriteTest = IniFixture;

mode_t ModeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Drops the file type but keeps setuid, setgid and sticky along with the permission bits, so
    // an unexpected special bit fails the comparison too.
    return st.st_mode & 07777;
}

TEST_F(IniWriteTest, ChangesOnlyTheWrittenLine) {
    struct Case {
        const char* name;
        QByteArray before;
        const char* section;
        const char* key;
        const char* value;
        QByteArray after;
    };
    // A new key goes right after the last key of its section, ahead of any comments and blank
    // lines that follow, and takes the file's line end: CR-LF, LF or CR. If the last line has no
    // line end, one is added first, so "[Lang]" becomes "[Lang]\nTarget=ro\n". A line break inside
    // a value would start a new line in the file, so CR and LF each turn into a space, and
    // "x\r\ny" is stored with two.
    const Case cases[] = {
        {"replace keeps the rest byte for byte",
         "; top\n[Lang]\n  Source = en  \nodd line\n\n[Size]\nW=1\n", "Lang", "Source", "ro",
         "; top\n[Lang]\n  Source = ro  \nodd line\n\n[Size]\nW=1\n"},
        {"replace in a CR-LF file", "; top\r\n[Lang]\r\nSource=en\r\n\r\n[Size]\r\nW=1\r\n", "Lang",
         "Source", "ro", "; top\r\n[Lang]\r\nSource=ro\r\n\r\n[Size]\r\nW=1\r\n"},
        {"replace an empty value", "[a]\nk=\nj=1\n", "a", "k", "v", "[a]\nk=v\nj=1\n"},
        {"replace matches names in any case, keeps the file's", "[Lang]\nSource=en\n", "lang",
         "SOURCE", "ro", "[Lang]\nSource=ro\n"},
        {"first duplicate is replaced", "[a]\nk=1\nk=2\n[a]\nk=3\n", "a", "k", "9",
         "[a]\nk=9\nk=2\n[a]\nk=3\n"},
        {"new key goes after the section's last key", "[Lang]\nSource=en\n; note\n\n[Size]\nW=1\n",
         "lang", "Target", "ro", "[Lang]\nSource=en\nTarget=ro\n; note\n\n[Size]\nW=1\n"},
        {"new key in a CR-LF file", "[a]\r\nk=1\r\n[b]\r\n", "a", "j", "2",
         "[a]\r\nk=1\r\nj=2\r\n[b]\r\n"},
        {"new key under a header at the end without line end", "[Lang]", "Lang", "Target", "ro",
         "[Lang]\nTarget=ro\n"},
        {"new key in a section that appears twice", "[a]\nk=1\n[A]\nj=2\n", "a", "j", "3",
         "[a]\nk=1\nj=3\n[A]\nj=2\n"},
        {"new section at the end", "[Lang]\nSource=en", "Size", "W", "5",
         "[Lang]\nSource=en\n[Size]\nW=5\n"},
        {"new section in a CR-LF file", "[Lang]\r\nSource=en\r\n", "Size", "W", "5",
         "[Lang]\r\nSource=en\r\n[Size]\r\nW=5\r\n"},
        {"replace in a CR file", "[Size]\rW=1\r[Lang]\rlimba=1\r", "Lang", "limba", "2",
         "[Size]\rW=1\r[Lang]\rlimba=2\r"},
        {"new key in a CR file", "[Size]\rW=1\r[Lang]\rlimba=1", "Size", "H", "3",
         "[Size]\rW=1\rH=3\r[Lang]\rlimba=1"},
        {"new section in a CR file", "[Size]\rW=1", "PositionT", "X", "4",
         "[Size]\rW=1\r[PositionT]\rX=4\r"},
        {"new section in an empty file", "", "Lang", "Source", "ro", "[Lang]\nSource=ro\n"},
        {"unclosed header is its section", "[Lang\nSource=en\n", "Lang", "Source", "ro",
         "[Lang\nSource=ro\n"},
        {"line breaks in a value become spaces", "[a]\n", "a", "k", "x\r\ny\nz", "[a]\nk=x  y z\n"},
        {"UTF-8 value", "[a]\n", "a", "k",
         "\xC8\x99"
         "i",
         "[a]\nk=\xC8\x99i\n"},
    };
    for (const Case& c : cases) {
        WriteRaw(c.before);
        const QString section = QString::fromUtf8(c.section);
        const QString key = QString::fromUtf8(c.key);
        IniFile ini = Ini();
        ini.WriteString(section, key, QString::fromUtf8(c.value));
        EXPECT_EQ(ReadRaw(), c.after) << c.name;
        // The value read back is the stored one, so the expectation needs the same replacement of
        // CR and LF by spaces.
        EXPECT_EQ(ini.ReadString(section, key, {}),
                  QString::fromUtf8(c.value).replace(u'\r', u' ').replace(u'\n', u' '))
            << c.name;
    }
}

TEST_F(IniWriteTest, FreshFileKeepsSectionsInWriteOrder) {
    IniFile ini = Ini();
    // Some names begin with others, such as SizeT and Size. Matching by prefix would put the keys
    // of Size under SizeT, and the order below would lack a section.
    const QStringList sections = {u"SizeT"_s, u"PositionT"_s, u"Size"_s, u"Position"_s, u"Lang"_s};
    for (const QString& section : sections) {
        ini.WriteInteger(section, u"A"_s, -12);
        ini.WriteBool(section, u"B"_s, true);
    }
    ini.WriteString(u"Lang"_s, u"Source"_s, u"ro"_s);

    QStringList order;
    // The multiline option lets ^ and $ match at every line; without it they would match only at
    // the ends of the whole text.
    const QRegularExpression header(u"^\\[(.*)\\]$"_s, QRegularExpression::MultilineOption);
    for (auto it = header.globalMatch(QString::fromUtf8(ReadRaw())); it.hasNext();) {
        order << it.next().captured(1);
    }
    EXPECT_EQ(order, sections);
    // A bool is stored as 1, and Source joins the existing Lang section after its last key.
    EXPECT_TRUE(ReadRaw().endsWith("[Lang]\nA=-12\nB=1\nSource=ro\n"));
    for (const QString& section : sections) {
        EXPECT_EQ(ini.ReadInteger(section, u"A"_s, 0), -12);
        EXPECT_TRUE(ini.ReadBool(section, u"B"_s, false));
    }
}

TEST_F(IniWriteTest, KeepsModeAndLeavesNoTemporaryFile) {
    // Modes such as 0666 grant more than a common umask lets a new file have, so a file that
    // replaces the old one passes only if the old mode is set on it explicitly.
    for (const mode_t mode : {0600, 0640, 0604, 0664, 0666}) {
        WriteRaw("[a]\nk=1\n");
        ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), mode), 0);
        Ini().WriteInteger(u"a"_s, u"k"_s, 2);
        EXPECT_EQ(ModeOf(Path()), mode) << std::oct << mode;
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{u"velta.ini"_s});
    }
}

// A write killed before its rename leaves its temporary file; the next write removes it, but
// not the file of a write still going on.
TEST_F(IniWriteTest, RemovesTemporaryFilesThatEarlierWritesLeft) {
    WriteRaw("[a]\nk=1\n");
    // Three leftovers differ in one respect each: stale is free to go, live is locked, and other
    // belongs to a different settings file.
    const QString stale = m_dir.filePath(u".velta.ini.tmp-1a2b3c"_s);
    const QString live = m_dir.filePath(u".velta.ini.tmp-4d5e6f"_s);
    const QString other = m_dir.filePath(u".other.ini.tmp-1a2b3c"_s);
    for (const QString& path : {stale, live, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1000, 'x'));
        file.close();
        // All three are made an hour old, so age can't be what saves the two that must stay.
        const timeval old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), old), 0);
    }
    // The lock stands for a write in progress. It belongs to this open file, so it also holds
    // against another open of the same file within this process, and it must last until the write
    // below is done.
    const int held = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    Ini().WriteInteger(u"a"_s, u"k"_s, 2);
    ::close(held);
    EXPECT_EQ(
        QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        QStringList({u".other.ini.tmp-1a2b3c"_s, u".velta.ini.tmp-4d5e6f"_s, u"velta.ini"_s}));
    EXPECT_EQ(ReadRaw(), "[a]\nk=2\n");
}

TEST_F(IniWriteTest, NewFileFollowsTheUmask) {
    // A new file starts from 0666, and 0666 without the bits of 027 is 0640. The umask belongs to
    // the whole process, so it is put back before anything is checked.
    const mode_t saved = ::umask(027);
    Ini().WriteInteger(u"a"_s, u"k"_s, 1);
    ::umask(saved);
    EXPECT_EQ(ModeOf(Path()), 0640u);
}

TEST_F(IniWriteTest, RejectsNamesThatBreakTheLayout) {
    struct Case {
        const char* section;
        const char* key;
    };
    // Each of these would read back as something else: "k=v" as key k, ";k" as a comment, "[k]" as
    // a header, and a line break would split the line in two. An empty or blank key could not be
    // found again.
    const Case cases[] = {{"a", ""},    {"a", " "},    {"a", "k=v"}, {"a", ";k"},
                          {"a", "[k]"}, {"a", "k\nj"}, {"a\nb", "k"}};
    for (const Case& c : cases) {
        EXPECT_THROW(Ini().WriteInteger(QString::fromUtf8(c.section), QString::fromUtf8(c.key), 1),
                     std::invalid_argument)
            << c.section << '/' << c.key;
    }
    // The names must be refused before anything is written, so not even an empty file may appear.
    EXPECT_FALSE(QFile::exists(Path()));
}

}  // namespace
