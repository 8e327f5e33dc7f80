/*
 * Judges from owner and mode bits whether other users could alter a folder, and finds or makes the
 * program's cache folder. IsPrivateFolder looks at the one folder alone, while IsOwnFolder also
 * walks its parents, once along the path as given and once along its resolved form.
 * PrivateCacheFolder creates first and judges afterwards, so a folder that was already there must
 * pass the same test as a new one.
 */
#include "settings/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool IsPrivateFolder(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

namespace {

// Without HOME the home folder would be taken as /: no folder rather than that one.
QString CacheHome() {
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (QDir::isAbsolutePath(cache)) return cache;
    const QString home = qEnvironmentVariable("HOME");
    return QDir::isAbsolutePath(home) ? home + QStringLiteral("/.cache") : QString();
}

}  // namespace

QString CacheFolderPath() {
    const QString cache = CacheHome();
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/velta");
}

namespace {

// One step on the way: the user's or root's, and nobody else may swap what it holds.
bool IsSafeStep(const QByteArray& path) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) return false;
    if (status.st_uid != ::getuid() && status.st_uid != 0) return false;
    // For a link the owner is enough here; the place it leads to is covered by the walk over the
    // resolved path in IsOwnFolder.
    if (!S_ISDIR(status.st_mode)) return S_ISLNK(status.st_mode);
    return (status.st_mode & 022) == 0 || (status.st_mode & S_ISVTX) != 0;
}

bool SafeAllTheWay(const QString& folder) {
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    if (!path.startsWith('/')) return false;
    // For "/home/u/x" the steps are "/", "/home" and "/home/u". The last part is left out, since
    // IsOwnFolder has already tested the folder itself.
    for (qsizetype slash = 0; slash >= 0; slash = path.indexOf('/', slash + 1)) {
        if (!IsSafeStep(slash == 0 ? QByteArray("/") : path.left(slash))) return false;
    }
    return true;
}

}  // namespace

bool IsOwnFolder(const QString& path) {
    struct stat status {};
    const QByteArray folder = QFile::encodeName(path);
    if (::lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::getuid() || (status.st_mode & 022) != 0) {
        return false;
    }
    const QString real = QFileInfo(path).canonicalFilePath();
    return !real.isEmpty() && SafeAllTheWay(path) && SafeAllTheWay(real);
}

QString PrivateCacheFolder() {
    const QString cache = CacheHome();
    if (cache.isEmpty()) return {};
    // The mkdir results are ignored, as a folder that already exists fails too; the final check
    // decides. Each call makes one level, so the parent of the cache folder must exist.
    const QString folder = cache + QStringLiteral("/velta");
    ::mkdir(QFile::encodeName(cache).constData(), 0700);
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return IsPrivateFolder(folder) ? folder : QString();
}
