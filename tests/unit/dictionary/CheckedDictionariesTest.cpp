/*
 * Exercises a record in the cache folder of dictionary files that have passed their check, each
 * known by its stat data. The tests hand Add and Contains a fresh Status(), so that any rewrite
 * shows as another version of the file. XDG_CACHE_HOME must point at the test's own folder before
 * the first call, because Record() looks for the file there. The last test goes through Database
 * instead, which enters a file in the record as it opens it and must refuse what has since
 * replaced it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "HostileDictionaries.h"
#include "QtPrinting.h"
#include "dictionary/CheckedDictionaries.h"
#include "dictionary/Sqlite.h"

namespace {

// Each test with a cache folder of its own, and a dictionary file in it.
class CheckedDictionariesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // qgetenv gives an empty array for an unset variable, so TearDown then leaves it set but
        // empty, which the XDG rules treat as unset.
        m_oldCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
        Write(SoundDictionary());
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", m_oldCache); }

    // Rewrites in place, so the inode stays while the modification and change times move on. The
    // file closes, and so is flushed, at the end of the scope, before a caller takes Status(). A
    // failed ASSERT leaves only this helper; the test itself goes on.
    void Write(const QByteArray& bytes) {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QString Path() const { return m_files.filePath(QStringLiteral("vorez.bts")); }
    struct stat Status() const {
        struct stat status {};
        EXPECT_EQ(::stat(QFile::encodeName(Path()).constData(), &status), 0);
        return status;
    }
    QByteArray Record() const {
        return QFile::encodeName(m_cache.filePath(QStringLiteral("velta/checked-dictionaries")));
    }

    QTemporaryDir m_cache;
    QTemporaryDir m_files;
    QByteArray m_oldCache;
};

TEST_F(CheckedDictionariesTest, KnowsAFileUntilItChanges) {
    EXPECT_FALSE(CheckedDictionaries::Contains(Status()));
    CheckedDictionaries::Add(Status());
    EXPECT_TRUE(CheckedDictionaries::Contains(Status()));
    // Rewritten in place with the same bytes: same inode and size, a new version.
    Write(SoundDictionary());
    EXPECT_FALSE(CheckedDictionaries::Contains(Status()));
}

// Anyone who could write into the record could make a hostile file pass.
TEST_F(CheckedDictionariesTest, BelievesOnlyARecordNoOneElseCanWrite) {
    CheckedDictionaries::Add(Status());
    // 0620 lets the group write into the record, which is enough to disbelieve all of it.
    ASSERT_EQ(::chmod(Record().constData(), 0620), 0);
    EXPECT_FALSE(CheckedDictionaries::Contains(Status()));
    ASSERT_EQ(::chmod(Record().constData(), 0600), 0);
    const QByteArray folder = QFile::encodeName(m_cache.filePath(QStringLiteral("velta")));
    // 0750 gives the group no write access to the folder, yet it is refused as well: the folder
    // must be the owner's alone.
    ASSERT_EQ(::chmod(folder.constData(), 0750), 0);
    EXPECT_FALSE(CheckedDictionaries::Contains(Status()));
    ASSERT_EQ(::chmod(folder.constData(), 0700), 0);
    // With both modes restored the entry is known again, so the refusals above only ignored the
    // record and did not delete it.
    EXPECT_TRUE(CheckedDictionaries::Contains(Status()));

    // A link planted in its place is not followed, nor written through.
    const QByteArray elsewhere = QFile::encodeName(m_files.filePath(QStringLiteral("elsewhere")));
    ASSERT_EQ(::rename(Record().constData(), elsewhere.constData()), 0);
    // The link leads to a record that was believed a moment ago, so only the link itself can be
    // the reason for the refusal below.
    ASSERT_EQ(::symlink(elsewhere.constData(), Record().constData()), 0);
    EXPECT_FALSE(CheckedDictionaries::Contains(Status()));
    Write(SoundDictionary());
    CheckedDictionaries::Add(Status());
    EXPECT_TRUE(CheckedDictionaries::Contains(Status()));
    QFile planted(QString::fromUtf8(elsewhere));
    ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
    // One line is what the first Add left; a second would show that the later Add had written
    // through the link.
    EXPECT_EQ(planted.readAll().count('\n'), 1);
}

TEST_F(CheckedDictionariesTest, ADamagedRecordIsReplacedAndTheRecordStaysSmall) {
    CheckedDictionaries::Add(Status());
    QFile record(QString::fromUtf8(Record()));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 20000 line ends without one entry between them: Contains must find nothing here, and Add
    // must still be able to start over.
    record.write(QByteArray(20000, '\n'));
    record.close();
    EXPECT_FALSE(CheckedDictionaries::Contains(Status()));
    // Each rewrite is a new version and adds a line. Of 100 versions 64 lines remain, so the older
    // ones give way while the newest stays known.
    for (int version = 0; version < 100; ++version) {
        Write(SoundDictionary());
        CheckedDictionaries::Add(Status());
    }
    EXPECT_TRUE(CheckedDictionaries::Contains(Status()));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(record.readAll().count('\n'), 64);
}

// The check once passed is not passed again by what the file becomes.
// A build that expects other tables must not take another build's word for a file: here the
// line the build before layout tags wrote for it.
TEST_F(CheckedDictionariesTest, AFileCheckedAgainstAnotherLayoutIsNotKnown) {
    CheckedDictionaries::Add(Status());
    const struct stat file = Status();
    // Device, inode, size and both times are those of the present file, so the lack of a layout
    // tag is the one thing that can make this line fail to match.
    const QByteArray untagged = QByteArray::number(qlonglong(file.st_dev)) + ' ' +
                                QByteArray::number(qlonglong(file.st_ino)) + ' ' +
                                QByteArray::number(qlonglong(file.st_size)) + ' ' +
                                QByteArray::number(qlonglong(file.st_mtim.tv_sec)) + ' ' +
                                QByteArray::number(qlonglong(file.st_mtim.tv_nsec)) + ' ' +
                                QByteArray::number(qlonglong(file.st_ctim.tv_sec)) + ' ' +
                                QByteArray::number(qlonglong(file.st_ctim.tv_nsec)) + '\n';
    QFile record(QString::fromUtf8(Record()));
    // Truncating keeps the mode the record already had, so the refusal comes from the line and not
    // from who may write the file.
    ASSERT_TRUE(record.open(QIODevice::WriteOnly | QIODevice::Truncate));
    record.write(untagged);
    record.close();
    EXPECT_FALSE(CheckedDictionaries::Contains(Status()));
}

TEST_F(CheckedDictionariesTest, AChangedFileIsCheckedAgainOnOpen) {
    { Database db(Path(), Database::Mode::ReadOnly, QString()); }
    EXPECT_TRUE(CheckedDictionaries::Contains(Status()));
    for (const HostileDictionary& hostile : HostileDictionaries()) {
        // The others open and fail, if at all, while being read, so the expected throw below would
        // not come.
        if (!hostile.refusedAtOpen) continue;
        // Same path as the file recorded above; the entry for the sound version must not vouch for
        // these bytes.
        Write(hostile.bytes);
        try {
            Database db(Path(), Database::Mode::ReadOnly, QString());
            ADD_FAILURE() << hostile.name << " opened";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), hostile.message) << hostile.name;
        }
        // A refused file must not enter the record either, or the next open would skip the check
        // that refused it.
        EXPECT_FALSE(CheckedDictionaries::Contains(Status())) << hostile.name;
    }
}

}  // namespace
