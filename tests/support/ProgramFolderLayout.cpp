/*
 * Runs the program-folder tool as a child process, waits up to two minutes and turns its outcome
 * into an error text, empty on success.
 */
#include "ProgramFolderLayout.h"

#include <QProcess>

QString LayOutProgramFolder(const QString& buildFolder, const QString& folder,
                            const QString& dictionary) {
    QStringList args{buildFolder, folder};
    // Left out altogether when empty, so the tool sees two arguments and not a blank third one.
    if (!dictionary.isEmpty()) args.append(dictionary);
    QProcess process;
    process.start(QStringLiteral(VELTA_PROGRAM_FOLDER_TOOL), args);
    // Also false when the tool could not be started.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("program-folder did not finish: ") + process.errorString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return QStringLiteral("cannot lay out the program folder %1: %2")
            .arg(folder, QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    }
    return {};
}
