/*
 * Replaces Qt's abort on an unreachable display with a one-line explanation and exit status 1. A
 * DisplayRequired object installs OnMessage, which stores ordinary messages in g_held and ends the
 * process on a fatal one; its destructor restores the earlier handler and replays what was stored.
 * EndOnASilentX11Server covers the case that raises no message at all, and has to run before Qt
 * connects.
 */
#include "startup/DisplayRequired.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/DisplayProbes.h"
#include "text/VisibleText.h"

namespace {

// The category is copied because the log context lends its pointer only for the length of the
// handler call.
struct Held {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler g_previous = nullptr;
QList<Held> g_held;

// A compositor listens on WAYLAND_DISPLAY: a name in $XDG_RUNTIME_DIR, or a path.
bool WaylandCompositorAnswers() {
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty()) return false;
    const QByteArray path = name.startsWith('/') ? name : qgetenv("XDG_RUNTIME_DIR") + '/' + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that exactly fills sun_path is refused as well, which leaves room for the terminating
    // zero that the zeroed address supplies.
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    // Not blocking: a compositor too busy to take the connection still listens there.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0) return false;
    // errno is read here, before close can change it.
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        errno == EAGAIN;
    ::close(socket);
    return answers;
}

// Qt's Wayland platform plugin (Debian's qt6-wayland) in one of the folders Qt loads
// platform plugins from.
bool WaylandPluginInstalled() {
    QStringList folders;
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        folders << folder + QStringLiteral("/platforms");
    }
    const QString given = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    // This variable names the plugin folder itself, so no "/platforms" is added.
    if (!given.isEmpty()) folders << given;
    for (const QString& folder : folders) {
        if (!QDir(folder).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty()) {
            return true;
        }
    }
    return false;
}

// Messages are held until the application object is made: without a display
// the toolkit's own lines would come before ours. The only fatal error on the
// way is that no window system could be reached.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        g_held.append({type, QByteArray(context.category ? context.category : ""), text});
        return;
    }
    // The more specific advice comes first: a compositor that answers while the plugin is absent
    // means a package to install, not a missing session.
    if (WaylandCompositorAnswers() && !WaylandPluginInstalled()) {
        std::fprintf(stderr,
                     "velta: this is a Wayland session (WAYLAND_DISPLAY=%s), but Qt's Wayland "
                     "platform plugin is missing: install the package qt6-wayland.\n",
                     qgetenv("WAYLAND_DISPLAY").constData());
    } else {
        std::fputs(
            "velta: VELTA needs an X11 or Wayland session, and no display could be opened "
            "(DISPLAY or WAYLAND_DISPLAY).\n",
            stderr);
    }
    // _exit flushes no stdio buffers and runs no destructors, so the line is pushed out by hand.
    std::fflush(stderr);
    ::_exit(1);
}

}  // namespace

void EndOnASilentX11Server() {
    // The variable may list fallbacks separated by semicolons; the first one counts, so
    // "xcb;wayland" gives "xcb".
    const QString forced = qEnvironmentVariable("QT_QPA_PLATFORM").section(u';', 0, 0);
    const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") &&
                         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // With nothing forced, X11 is assumed unless the session type is wayland and WAYLAND_DISPLAY
    // is set too.
    const bool x11 = forced == QLatin1String("xcb") || (forced.isEmpty() && !wayland);
    // The probe, which can take seconds, is skipped when Qt will not start with X11.
    if (!x11 || !X11DisplayIsSilent()) return;
    std::fprintf(stderr,
                 "velta: the X server at DISPLAY=%s took the connection and did not answer "
                 "in %d s.\n",
                 VisibleText(qEnvironmentVariable("DISPLAY")).toLocal8Bit().constData(),
                 static_cast<int>(kX11AnswerLimit.count()));
    std::fflush(stderr);
    ::_exit(1);
}

DisplayRequired::DisplayRequired() { g_previous = qInstallMessageHandler(OnMessage); }

DisplayRequired::~DisplayRequired() {
    // Restored before the replay, so that a message logged meanwhile is not appended to g_held
    // while the loop walks it.
    qInstallMessageHandler(g_previous);
    for (const Held& message : g_held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        if (g_previous) {
            g_previous(message.type, context, message.text);
        } else {
            qt_message_output(message.type, context, message.text);
        }
    }
    g_held.clear();
}
