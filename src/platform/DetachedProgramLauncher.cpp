#include "platform/DetachedProgramLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <memory>

#include "platform/InputPlatform.h"

LaunchResult DetachedProgramLauncher::Open(const QString& file, const QString& workingFolder) {
    // A relative name would be looked up on PATH: refuse it rather than start a stranger.
    if (!QDir::isAbsolutePath(file)) return LaunchResult::FileNotFound;
    const QFileInfo info(file);
    if (!info.exists()) return LaunchResult::FileNotFound;
    if (!info.isFile() || !info.isExecutable()) return LaunchResult::InvalidProgram;
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setWorkingDirectory(workingFolder);
    if (process.startDetached()) return LaunchResult::Started;
    // Checked above, so a file missing now went away meanwhile; otherwise the system refused.
    return QFileInfo::exists(file) ? LaunchResult::OutOfResources : LaunchResult::FileNotFound;
}

std::unique_ptr<ProgramLauncher> CreateProgramLauncher() {
    return std::make_unique<DetachedProgramLauncher>();
}
