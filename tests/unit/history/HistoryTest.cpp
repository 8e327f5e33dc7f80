#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "history/Favourites.h"
#include "history/History.h"
#include "history/HistorySettings.h"
#include "history/StudyDatabase.h"
#include "settings/IniFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class HistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QString problem;
        m_file = StudyDatabase::Open(m_dir.filePath(QStringLiteral("h.db")), &problem);
        ASSERT_TRUE(m_file) << problem.toStdString();
    }
    static QStringList Words(const History& history) {
        QStringList words;
        for (const HistoryWord& word : history.Words()) words.append(word.word);
        return words;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<StudyDatabase> m_file;
};

TEST_F(HistoryTest, RepeatsMoveToTheTopAndNothingFoundIsKeptAsAsked) {
    History history(m_file->Db(), 100);
    history.Record(QStringLiteral("casa"), QStringLiteral("casă"), QStringLiteral("ro-en"), 1);
    history.Record(QStringLiteral("zzxq"), QString(), QStringLiteral("ro-en"), 2);
    history.Record(QStringLiteral("house"), QStringLiteral("house"), QStringLiteral("en-ro"), 3);
    history.Record(QStringLiteral("CASA"), QStringLiteral("casă"), QStringLiteral("ro-en"), 4);
    // The same headword the other way is another word.
    history.Record(QStringLiteral("casă"), QStringLiteral("casă"), QStringLiteral("en-ro"), 5);
    EXPECT_EQ(Words(history), (QStringList{QStringLiteral("casă"), QStringLiteral("casă"),
                                           QStringLiteral("house"), QStringLiteral("zzxq")}));
    const std::vector<HistoryWord> words = history.Words();
    EXPECT_EQ(words[1].asked, QStringLiteral("CASA"));
    EXPECT_EQ(words[1].time, 4);
    EXPECT_FALSE(words[3].found);
    // A pasted page is kept as far as the store reads a text back.
    history.Record(QString(5000, u'a'), QString(), QStringLiteral("ro-en"), 6);
    EXPECT_EQ(history.Words().front().asked.size(), 1000);
}

TEST_F(HistoryTest, KeepsTheNewestWordsUpToTheLimitAcrossReopening) {
    {
        History history(m_file->Db(), 3);
        for (int i = 0; i < 5; ++i) {
            history.Record(QString::number(i), QString::number(i), QStringLiteral("ro-en"), i);
        }
        EXPECT_EQ(Words(history), (QStringList{u"4"_s, u"3"_s, u"2"_s}));
    }
    History smaller(m_file->Db(), 2);
    EXPECT_EQ(Words(smaller), (QStringList{u"4"_s, u"3"_s}));
}

TEST_F(HistoryTest, ClearEmptiesTheFileAndRemoveTakesSelectedRows) {
    History history(m_file->Db(), 100);
    const QString secretish = QStringLiteral("uniqueword%1").arg(12345);
    history.Record(secretish, secretish, QStringLiteral("ro-en"), 1);
    history.Record(u"b"_s, u"b"_s, u"ro-en"_s, 2);
    history.Remove({history.Words().front().id});
    EXPECT_EQ(Words(history), QStringList{secretish});
    history.Clear();
    m_file->Compact();
    EXPECT_TRUE(history.Words().empty());
    QFile file(m_file->Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(secretish.toUtf8()));
    QFile wal(m_file->Path() + u"-wal"_s);
    if (wal.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(wal.readAll().contains(secretish.toUtf8()));
    }
}

TEST(HistoryRules, RecordingFollowsTheSettingsAndTheSecretMark) {
    struct Case {
        bool record, recordCaptured;
        LookupOrigin origin;
        bool secret, expected;
    };
    const Case cases[] = {
        {true, true, LookupOrigin::Asked, false, true},
        {true, true, LookupOrigin::Captured, false, true},
        {true, true, LookupOrigin::Captured, true, false},
        {true, false, LookupOrigin::Captured, false, false},
        {true, false, LookupOrigin::Asked, false, true},
        {false, true, LookupOrigin::Asked, false, false},
        {false, true, LookupOrigin::Captured, false, false},
    };
    for (const Case& c : cases) {
        HistorySettings settings;
        settings.record = c.record;
        settings.recordCaptured = c.recordCaptured;
        EXPECT_EQ(MayRecord(settings, c.origin, c.secret), c.expected)
            << c.record << c.recordCaptured << int(c.origin) << c.secret;
    }
}

TEST(HistoryRules, SettingsRoundTripThroughTheSettingsFile) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath(u"velta.ini"_s));
    EXPECT_EQ(HistorySettings::Read(ini).mostWords, 10000);
    HistorySettings settings;
    settings.record = false;
    settings.recordCaptured = false;
    settings.mostWords = 25;
    settings.Write(ini);
    const HistorySettings read = HistorySettings::Read(ini);
    EXPECT_FALSE(read.record);
    EXPECT_FALSE(read.recordCaptured);
    EXPECT_EQ(read.mostWords, 25);
}

TEST_F(HistoryTest, FavouritesToggleKeepNotesAndComeNewestFirst) {
    Favourites favourites(m_file->Db());
    EXPECT_TRUE(favourites.Toggle(u"casă"_s, u"ro-en"_s, 1));
    EXPECT_TRUE(favourites.Toggle(u"house"_s, u"en-ro"_s, 2));
    EXPECT_TRUE(favourites.Contains(u"casă"_s, u"ro-en"_s));
    EXPECT_FALSE(favourites.Contains(u"casă"_s, u"en-ro"_s));
    const QString note = QString(997, u'ş') + u"\t\"\n"_s;
    favourites.SetNote(favourites.Words().back().id, note);
    EXPECT_EQ(favourites.Words().front().headword, u"house"_s);
    EXPECT_EQ(favourites.Words().back().note, note);
    EXPECT_THROW(favourites.SetNote(favourites.Words().back().id, note + u'x'),
                 std::invalid_argument);
    EXPECT_FALSE(favourites.Toggle(u"house"_s, u"en-ro"_s, 3));
    EXPECT_EQ(favourites.Words().size(), 1u);
}

}  // namespace
