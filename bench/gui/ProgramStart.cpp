/*
 * Starts the real executable from a scratch folder and times it from outside by polling the X
 * display. The constructor lays the folder out once; each Run then launches a process there, notes
 * when its windows and the pane's text first appear, reads its memory from /proc and ends it. The
 * times are therefore only as fine as one polling round, a millisecond's sleep plus the X
 * requests. A start that shows no translation within 30 seconds throws.
 */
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
            // A line "VmRSS:   51200 kB" leaves "51200 kB" after the label, and 51200 / 1024 gives
            // 50. A missing process or line gives 0.
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;  // kB
        }
    }
    return 0;
}

// What the process itself allocated: the private pages written in its heap and in mappings of
// no file (malloc's large blocks, thread arenas), not the libraries' data or shared memory.
double PrivateHeapMb(qint64 pid) {
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly)) return 0;
    double kb = 0;
    // Set by a mapping's header and kept for the lines below it, up to the next header.
    bool anonymous = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Detail lines begin with a label ending in a colon, such as "Private_Dirty:", while a
        // header begins with an address range.
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
            // A mapping's header: address range, permissions, offset, device, inode[, path].
            anonymous = fields.size() == 5 || fields[5] == "[heap]";
        } else if (anonymous && fields.size() >= 2 && fields[0] == "Private_Dirty:") {
            kb += fields[1].toDouble();
        }
    }
    return kb / 1024;
}

}  // namespace

ProgramStart::ProgramStart(const QString& program, const QString& dictionary,
                           const QByteArray& settings, QString mainTitle)
    : m_mainTitle(std::move(mainTitle)) {
    if (!m_folder.isValid()) throw std::runtime_error("no scratch folder");
    const QDir folder(m_folder.path());
    // The layout reports failure as text; an empty string means success.
    if (const QString error =
            LayOutProgramFolder(QFileInfo(program).path(), folder.path(), dictionary);
        !error.isEmpty()) {
        throw std::runtime_error(error.toStdString());
    }
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // The XDG rules require a runtime folder that only its owner can access.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile ini(folder.filePath(QStringLiteral("velta.ini")));
    if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write velta.ini");
    ini.write(
        "[SizeT]\nWidth=360\nHeight=240\n[PositionT]\nX=720\nY=40\n"
        "[Size]\nWidth=630\nHeight=419\n[Position]\nX=40\nY=40\n");
    // Appended after the [Position] section, so settings must open with a section header of its
    // own or its keys would fall into [Position].
    ini.write(settings);
}

ProgramStart::Result ProgramStart::Run() {
    const QDir folder(m_folder.path());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A lock folder of our own, so that a program running elsewhere does not refuse this one.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                       folder.filePath(QStringLiteral("runtime")));
    // A password set in the caller's environment must not carry over into the measured program.
    environment.remove(QStringLiteral("VELTA_DB_PASSWORD"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    // Connected before the clock starts, so opening the display is not part of the timings.
    ScreenWatch watch;
    const QString paneTitle = QStringLiteral("VELTA (Traducere / Translation)");
    // Compared exactly with the pixels on screen, so it has to equal the colour the pane paints.
    const QRgb paneBackground = qRgb(236, 255, 241);

    const Clock::time_point begin = Clock::now();
    process.start(folder.filePath(QStringLiteral("velta")), {});
    if (!process.waitForStarted()) throw std::runtime_error("the program did not start");
    const auto pid = static_cast<pid_t>(process.processId());
    // A default time_point means not seen yet; each is set once, on the first round that finds its
    // window.
    Clock::time_point splash{};
    Clock::time_point mainWindow{};
    Clock::time_point shown{};
    unsigned long pane = 0;
    for (;;) {
        // The splash is the first window the program shows.
        if (splash == Clock::time_point{} && watch.FindViewable(pid, QString()) != 0) {
            splash = Clock::now();
        }
        if (mainWindow == Clock::time_point{} && watch.FindViewable(pid, m_mainTitle) != 0) {
            mainWindow = Clock::now();
        }
        // Once found, the window id is kept, and later rounds only read its pixels.
        if (pane == 0) pane = watch.FindViewable(pid, paneTitle);
        if (shown == Clock::time_point{} && pane != 0 && watch.ShowsTextOn(pane, paneBackground)) {
            shown = Clock::now();
        }
        if (shown != Clock::time_point{} && mainWindow != Clock::time_point{}) break;
        // waitForFinished(0) checks without waiting, so a program that exits early ends the loop
        // before the 30 seconds are up.
        if (Clock::now() - begin > std::chrono::seconds(30) || process.waitForFinished(0)) {
            process.kill();
            process.waitForFinished();
            throw std::runtime_error("the program showed no translation");
        }
        // Leaves the processor to the program between rounds, so that polling does not slow what
        // it measures.
        QThread::msleep(1);
    }

    // Whatever the start left to the event loop (the splash's release) is done by then.
    QThread::msleep(500);
    const auto ms = [begin](Clock::time_point end) {
        return std::chrono::duration<double, std::milli>(end - begin).count();
    };
    // Memory is read while the process still runs, as its /proc entry goes with it. The fields are
    // in the struct's order, the translation before the main window.
    const Result result{ms(splash), ms(shown), ms(mainWindow), ResidentMb(pid), PrivateHeapMb(pid)};
    process.terminate();
    // Waiting here means the next Run does not meet this process still using the same folder.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    return result;
}
