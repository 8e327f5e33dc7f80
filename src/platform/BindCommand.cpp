#include "platform/BindCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Where an install puts the launcher, seen from the program's folder (lib/velta).
constexpr const char* kLauncherFromProgramDir = "../../bin/velta";

QString ShellQuoted(const QString& path) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    if (plain.match(path).hasMatch()) return path;
    QString quoted = path;
    quoted.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

}  // namespace

QString BindCommandFor(const QString& programPath) {
    const QFileInfo program(programPath);
    const QFileInfo launcher(
        QDir::cleanPath(program.absolutePath() + u'/' + QLatin1String(kLauncherFromProgramDir)));
    const bool installed = program.absolutePath().endsWith(QLatin1String("/lib/velta")) &&
                           launcher.isFile() && launcher.isExecutable();
    const QString path = installed ? launcher.absoluteFilePath() : program.absoluteFilePath();
    return ShellQuoted(path) + QStringLiteral(" --translate-selection");
}

QString BindCommand() { return BindCommandFor(QCoreApplication::applicationFilePath()); }
