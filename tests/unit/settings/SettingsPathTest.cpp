#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    const QFileInfo exe(QFile::symLinkTarget(u"/proc/self/exe"_s));
    const QFileInfo settings(SettingsFilePath());
    EXPECT_EQ(settings.absolutePath(), exe.absolutePath());
    EXPECT_EQ(settings.fileName().compare(u"velta.ini"_s, Qt::CaseInsensitive), 0);
}

}  // namespace
