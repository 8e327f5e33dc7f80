/*
 * Drives a desktop from outside by running xdotool, xprop and xclip as child processes and parsing
 * what they print. Run starts one tool, blocks until it ends and returns its standard output;
 * SetClipboard handles its own process because it has to write input. Nothing is remembered
 * between calls, so an answer describes the screen or clipboard at that moment. Keys and Type name
 * no window, so the caller activates the target first.
 */
#include "XTools.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace xtools {

// A tool that cannot start ends the test program. One that overruns is killed and warned about,
// and what it printed so far is still returned. The exit code is not looked at, so a search
// without matches is just empty output.
QByteArray Run(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(5000)) qFatal("cannot start %s", qPrintable(program));
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        qWarning("%s %s did not finish", qPrintable(program), qPrintable(args.join(u' ')));
    }
    return process.readAllStandardOutput();
}

namespace {

QString PropertyLine(const QByteArray& xprop, const char* name) {
    for (const QByteArray& line : xprop.split('\n')) {
        // A property that is not set has no '=' in its line: indexOf gives -1, and mid(0) keeps
        // the whole line.
        if (line.startsWith(name)) return QString::fromUtf8(line.mid(line.indexOf('=') + 1));
    }
    return {};
}

}  // namespace

QList<Window> WindowsOf(qint64 pid, const QString& titlePattern) {
    // --all makes xdotool require both the pid and the title; its default accepts a window
    // matching either one.
    const QByteArray ids =
        Run(u"xdotool"_s, {u"search"_s, u"--all"_s, u"--onlyvisible"_s, u"--pid"_s,
                           QString::number(pid), u"--name"_s, titlePattern});
    QList<Window> windows;
    for (const QByteArray& id : ids.split('\n')) {
        if (id.trimmed().isEmpty()) continue;
        Window window;
        window.id = QString::fromLatin1(id.trimmed());
        const QByteArray xprop =
            Run(u"xprop"_s, {u"-id"_s, window.id, u"-notype"_s, u"_NET_WM_NAME"_s,
                             u"_NET_WM_WINDOW_TYPE"_s, u"_NET_WM_STATE"_s});
        QString title = PropertyLine(xprop, "_NET_WM_NAME").trimmed();
        // xprop prints strings in quotes: "Hello" is 7 characters with them, and mid(1, 5) leaves
        // Hello.
        if (title.size() >= 2 && title.startsWith(u'"')) title = title.mid(1, title.size() - 2);
        window.title = title;
        window.dialog = PropertyLine(xprop, "_NET_WM_WINDOW_TYPE").contains(u"_DIALOG");
        window.above = PropertyLine(xprop, "_NET_WM_STATE").contains(u"_NET_WM_STATE_ABOVE");
        windows.append(window);
    }
    return windows;
}

QString ActiveWindow() {
    return QString::fromLatin1(Run(u"xdotool"_s, {u"getactivewindow"_s}).trimmed());
}

bool Activate(const QString& window) {
    // windowactivate asks the window manager, windowfocus sets the X input focus directly. Each is
    // given 3 seconds to show up as the active window before the next step.
    for (const char* command : {"windowactivate", "windowfocus"}) {
        Run(u"xdotool"_s, {QLatin1String(command), window}, 5000);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3000) {
            if (ActiveWindow() == window) return true;
            QThread::msleep(50);
        }
    }
    return false;
}

void Keys(const QStringList& keys) {
    Run(u"xdotool"_s, QStringList{u"key"_s, u"--delay"_s, u"40"_s} + keys);
}

void Type(const QString& text) { Run(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"40"_s, text}); }

QByteArray Clipboard(const QString& target) {
    return Run(u"xclip"_s, {u"-selection"_s, u"clipboard"_s, u"-o"_s, u"-t"_s, target}, 120000);
}

QStringList ClipboardTargets() {
    return QString::fromUtf8(Clipboard(u"TARGETS"_s)).split(u'\n', Qt::SkipEmptyParts);
}

void SetClipboard(const QByteArray& bytes, const QString& target) {
    QProcess xclip;
    // The owner it leaves behind inherits the output: give it none to hold open.
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.start(u"xclip"_s, {u"-selection"_s, u"clipboard"_s, u"-t"_s, target, u"-i"_s});
    if (!xclip.waitForStarted(5000)) qFatal("cannot start xclip");
    xclip.write(bytes);
    // xclip reads to the end of its input before it offers the selection, so without this close it
    // would wait until the timeout.
    xclip.closeWriteChannel();
    if (!xclip.waitForFinished(30000)) qWarning("xclip -i did not finish");
}

}  // namespace xtools
