/*
 * Starts the program as a child process in a scratch folder and drives it from outside through X
 * tools. The constructor settles environment, account and error file before the start; afterwards
 * waits for windows and copied text go through WatchUntil, which calls Look to record the main
 * window's id and each dialog. Typing, copying and the exit key need that id, so WaitForMainWindow
 * comes before them. The error file can still be read after the end and, with the exit status,
 * decides whether a run was clean.
 */
#include "ProgramInstance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Matched from the start of the title only, because what follows "(Direct" varies with the
// direction.
const QString kMainWindowTitle = u"^VELTA \\(Direct"_s;

}  // namespace

ProgramInstance::ProgramInstance(const ProgramFolder& folder, const QString& configHome) {
    // Counts over the whole test process, so a second run writes stderr-2.txt and leaves the first
    // run's report intact.
    static int runs = 0;
    m_errorFile = folder.Path(u"logs/stderr-%1.txt"_s.arg(++runs));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, folder.Path(u"home"_s));
    // Taken out first, or a value inherited from the tester's session would apply when
    // `configHome` is empty.
    environment.remove(u"XDG_CONFIG_HOME"_s);
    if (!configHome.isEmpty()) environment.insert(u"XDG_CONFIG_HOME"_s, configHome);
    environment.insert(u"XDG_RUNTIME_DIR"_s, folder.RuntimeFolder());
    environment.insert(u"XDG_CACHE_HOME"_s, folder.Path(u"home/.cache"_s));
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"LSAN_OPTIONS"_s, u"suppressions="_s + folder.Path(u"lsan.supp"_s) +
                                              u":"_s + QStringLiteral(VELTA_LSAN_FLAGS));
    // HOME now points into the scratch folder, so X clients would look for their default authority
    // file there. Without a copy in the folder an inherited XAUTHORITY stays in force.
    if (QFile::exists(folder.Path(u"Xauthority"_s))) {
        environment.insert(u"XAUTHORITY"_s, folder.Path(u"Xauthority"_s));
    }
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(folder.Path());
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(m_errorFile);

    const QString program = folder.Path(u"velta"_s);
    // setpriv replaces itself with the program, so Pid() is the program's own id and the window
    // search by process finds its windows.
    if (const auto account = folder.RunAs()) {
        m_process.start(u"setpriv"_s,
                        {u"--reuid=%1"_s.arg(account->uid), u"--regid=%1"_s.arg(account->gid),
                         u"--clear-groups"_s, u"--"_s, program});
    } else {
        m_process.start(program, QStringList());
    }
    if (!m_process.waitForStarted(10000)) qFatal("cannot start %s", qPrintable(program));
}

ProgramInstance::~ProgramInstance() {
    if (IsRunning()) Kill();
}

// Boxes are added once by id and stay in the list after they close, so WaitForBoxes counts all
// seen so far, not those open now.
void ProgramInstance::Look() {
    for (const xtools::Window& window : xtools::WindowsOf(Pid())) {
        if (window.dialog) {
            const bool seen = std::any_of(m_boxes.begin(), m_boxes.end(),
                                          [&](const auto& box) { return box.id == window.id; });
            if (!seen) m_boxes.append(window);
        } else if (m_mainWindow.isEmpty() &&
                   window.title.contains(QRegularExpression(kMainWindowTitle))) {
            m_mainWindow = window.id;
        }
    }
}

bool ProgramInstance::WatchUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // After the end there is no process id to search windows by, so `done` gets one last say
        // on what was already recorded.
        if (!IsRunning()) return done();
        Look();
        if (done()) return true;
        if (clock.elapsed() > timeoutMs) return false;
        // Serves as the pause between looks and lets QProcess notice the end, which IsRunning
        // would otherwise miss without an event loop.
        m_process.waitForFinished(100);
    }
}

bool ProgramInstance::WaitForMainWindow(int timeoutMs) {
    return WatchUntil([this] { return !m_mainWindow.isEmpty(); }, timeoutMs);
}

bool ProgramInstance::WaitForBoxes(qsizetype count, int timeoutMs) {
    return WatchUntil([this, count] { return m_boxes.size() >= count; }, timeoutMs);
}

bool ProgramInstance::Dismiss(const xtools::Window& box) {
    const auto open = [&] {
        const QList<xtools::Window> windows = xtools::WindowsOf(Pid());
        return std::any_of(windows.begin(), windows.end(),
                           [&](const auto& window) { return window.id == box.id; });
    };
    QElapsedTimer clock;
    clock.start();
    // Return is pressed again about every 200 ms while the box stays open, since one attempt may
    // miss the focus. A program that ends counts as a closed box.
    while (IsRunning() && open()) {
        if (clock.elapsed() > 20000) return false;
        if (xtools::Activate(box.id)) xtools::Keys({u"Return"_s});
        m_process.waitForFinished(200);
    }
    return true;
}

QString ProgramInstance::BoxText(const QByteArray& clipboardBefore, int timeoutMs) {
    QByteArray marker = clipboardBefore;
    // Only a null array asks for the marker; an empty, non-null one means that the clipboard is
    // known to be empty.
    if (marker.isNull()) {
        marker = "nothing copied yet";
        xtools::SetClipboard(marker);
    }
    if (!xtools::Activate(m_mainWindow)) return {};
    xtools::Keys({u"End"_s, u"shift+Home"_s, u"ctrl+c"_s});
    QByteArray text = marker;
    WatchUntil(
        [&] {
            text = xtools::Clipboard();
            return text != marker;
        },
        timeoutMs);
    // Text equal to what the clipboard held before cannot be told from no copy at all, and comes
    // back empty.
    return text == marker ? QString() : QString::fromUtf8(text);
}

void ProgramInstance::TypeIntoBox(const QString& text) {
    if (xtools::Activate(m_mainWindow)) xtools::Type(text);
}

void ProgramInstance::RequestExit() {
    if (xtools::Activate(m_mainWindow)) xtools::Keys({u"F10"_s});
}

void ProgramInstance::Kill() {
    m_process.kill();
    m_process.waitForFinished(10000);
}

// The error text is searched as well because a sanitizer can report a problem and still let the
// program exit with 0.
bool ProgramInstance::EndedCleanly() const {
    const QString errors = Errors();
    return m_process.state() == QProcess::NotRunning &&
           m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0 &&
           !errors.contains(u"Sanitizer"_s) && !errors.contains(u"runtime error"_s);
}

QString ProgramInstance::Errors() const {
    QFile file(m_errorFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
