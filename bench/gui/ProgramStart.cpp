#include "ProgramStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <chrono>
#include <stdexcept>

#include "ProgramFolderLayout.h"
#include "ScreenWatch.h"

namespace {

using Clock = std::chrono::steady_clock;

double ResidentMb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;  // kB
        }
    }
    return 0;
}

}  // namespace

ProgramStart::ProgramStart(const QString& program, const QString& dictionary) {
    if (!m_folder.isValid()) throw std::runtime_error("no scratch folder");
    const QDir folder(m_folder.path());
    if (const QString error =
            LayOutProgramFolder(QFileInfo(program).path(), folder.path(), dictionary);
        !error.isEmpty()) {
        throw std::runtime_error(error.toStdString());
    }
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile ini(folder.filePath(QStringLiteral("velta.ini")));
    if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write velta.ini");
    ini.write(
        "[SizeT]\nWidth=360\nHeight=240\n[PositionT]\nX=720\nY=40\n"
        "[Size]\nWidth=630\nHeight=419\n[Position]\nX=40\nY=40\n");
}

ProgramStart::Result ProgramStart::Run() {
    const QDir folder(m_folder.path());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A lock folder of our own, so that a program running elsewhere does not refuse this one.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                       folder.filePath(QStringLiteral("runtime")));
    environment.remove(QStringLiteral("VELTA_DB_PASSWORD"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    ScreenWatch watch;
    const QString paneTitle = QStringLiteral("VELTA (Traducere / Translation)");
    const QRgb paneBackground = qRgb(236, 255, 241);

    const Clock::time_point begin = Clock::now();
    process.start(folder.filePath(QStringLiteral("velta")), {});
    if (!process.waitForStarted()) throw std::runtime_error("the program did not start");
    const auto pid = static_cast<pid_t>(process.processId());
    Clock::time_point splash{};
    unsigned long pane = 0;
    for (;;) {
        // The splash is the first window the program shows.
        if (splash == Clock::time_point{} && watch.FindViewable(pid, QString()) != 0) {
            splash = Clock::now();
        }
        if (pane == 0) pane = watch.FindViewable(pid, paneTitle);
        if (pane != 0 && watch.ShowsTextOn(pane, paneBackground)) break;
        if (Clock::now() - begin > std::chrono::seconds(30) || process.waitForFinished(0)) {
            process.kill();
            process.waitForFinished();
            throw std::runtime_error("the program showed no translation");
        }
        QThread::msleep(1);
    }
    const Clock::time_point shown = Clock::now();

    // Whatever the start left to the event loop (the splash's release) is done by then.
    QThread::msleep(500);
    Result result{std::chrono::duration<double, std::milli>(splash - begin).count(),
                  std::chrono::duration<double, std::milli>(shown - begin).count(),
                  ResidentMb(pid)};
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    return result;
}
