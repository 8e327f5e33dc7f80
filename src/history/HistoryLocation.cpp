/*
 * Chooses the path of the study file from the place of the settings file. Beside a settings file
 * outside the user's settings folder it needs no preparation; otherwise the data folder is created
 * and checked first.
 */
#include "history/HistoryLocation.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/PrivateFolder.h"
#include "settings/SettingsPath.h"

namespace {

const QString kFileName = QStringLiteral("velta-history.db");

QString UserDataFolder() {
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset, empty or relative XDG_DATA_HOME is passed over for the default below the home
    // folder.
    const QString data = QDir::isAbsolutePath(configured)
                             ? configured
                             : QDir(QDir::homePath()).filePath(QStringLiteral(".local/share"));
    return QDir::cleanPath(QDir(data).filePath(QStringLiteral("velta")));
}

}  // namespace

QString StudyFilePathFor(const QString& settingsPath) {
    const QString settingsFolder = QDir::cleanPath(QFileInfo(settingsPath).absolutePath());
    if (settingsFolder != UserSettingsFolder()) return QDir(settingsFolder).filePath(kFileName);
    const QString folder = UserDataFolder();
    QString path;
    // mkdir makes one level at a time, so the path is built up part by part. It fails on levels
    // that exist already, which is expected; the check of the finished folder decides.
    for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        ::mkdir(QFile::encodeName(path).constData(), 0700);
    }
    return IsPrivateFolder(folder) ? QDir(folder).filePath(kFileName) : QString();
}
