#include "settings/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

bool IsPrivateFolder(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

namespace {

// Without HOME the home folder would be taken as /: no folder rather than that one.
QString CacheHome() {
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (QDir::isAbsolutePath(cache)) return cache;
    const QString home = qEnvironmentVariable("HOME");
    return QDir::isAbsolutePath(home) ? home + QStringLiteral("/.cache") : QString();
}

}  // namespace

QString CacheFolderPath() {
    const QString cache = CacheHome();
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/velta");
}

QString PrivateCacheFolder() {
    const QString cache = CacheHome();
    if (cache.isEmpty()) return {};
    const QString folder = cache + QStringLiteral("/velta");
    ::mkdir(QFile::encodeName(cache).constData(), 0700);
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return IsPrivateFolder(folder) ? folder : QString();
}
