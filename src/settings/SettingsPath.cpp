/*
 * Chooses where the settings file lies and prepares the per-user folder for it. SettingsFilePath
 * starts from the executable's folder, SettingsFilePathFor picks between that folder and the
 * user's, and SettingsFilePathIn settles the letter case of the file name. The last two functions
 * act only on a file directly in the user's folder; a write creates that folder first and tests
 * its ownership afterwards. The environment is read again on each call, so changing it in between
 * can move the result.
 */
#include "settings/SettingsPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/PrivateFolder.h"

namespace {

QString ExecutableFolder() {
    // applicationDirPath needs an application object. Before one exists the /proc link is used,
    // and the working folder if that link gives nothing.
    if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationDirPath();
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return exe.isEmpty() ? QDir::currentPath() : QFileInfo(exe).absolutePath();
}

bool InsideUsr(const QString& folder) {
    // Links are resolved first, so a folder elsewhere that leads into /usr counts as well. The
    // slash in the prefix keeps a name like "/usrlocal" out.
    const QString real = QFileInfo(folder).canonicalFilePath();
    return real == QLatin1String("/usr") || real.startsWith(QLatin1String("/usr/"));
}

// Creating and replacing a file there needs both write and search permission.
bool WritableByUs(const QString& folder) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) ==
           0;
}

}  // namespace

QString SettingsFilePathIn(const QString& folder) {
    const QString name = QStringLiteral("velta.ini");
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
    // Reached only when the exact name is absent. Sorting makes the pick repeatable when several
    // spellings exist, such as "VELTA.INI" and "Velta.ini".
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(file);
    }
    return dir.filePath(name);
}

QString UserSettingsFolder() {
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString config = QDir::isAbsolutePath(configured)
                               ? configured
                               : QDir(QDir::homePath()).filePath(QStringLiteral(".config"));
    return QDir::cleanPath(QDir(config).filePath(QStringLiteral("velta")));
}

QString SettingsFilePathFor(const QString& folder) {
    if (WritableByUs(folder) && !InsideUsr(folder)) return SettingsFilePathIn(folder);
    return SettingsFilePathIn(UserSettingsFolder());
}

QString SettingsFilePath() { return SettingsFilePathFor(ExecutableFolder()); }

namespace {

bool InUserSettingsFolder(const QString& settingsFile) {
    // Both sides are cleaned so that doubled slashes or "." parts do not hide a match.
    return QDir::cleanPath(QFileInfo(settingsFile).absolutePath()) == UserSettingsFolder();
}

}  // namespace

bool SettingsFolderIsTheUsersOwn(const QString& settingsFile) {
    // A file in any other folder passes without a check of its owner or mode.
    return !InUserSettingsFolder(settingsFile) || IsOwnFolder(UserSettingsFolder());
}

void CreateUserSettingsFolderFor(const QString& settingsFile) {
    const QString folder = UserSettingsFolder();
    if (!InUserSettingsFolder(settingsFile)) return;
    if (QFileInfo(folder).isDir()) return;
    QString path;
    for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts)) {
        // Since mkdir makes one level at a time, "/home/u/.config/velta" is built as "/home",
        // "/home/u", "/home/u/.config" and then the whole path.
        path += u'/' + part;
        // An existing part (or a failure) is for the write that follows to report.
        ::mkdir(QFile::encodeName(path).constData(), 0700);
    }
}
