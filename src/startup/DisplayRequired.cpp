#include "startup/DisplayRequired.h"

#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>

#include "platform/DisplayProbes.h"
#include "text/VisibleText.h"

namespace {

struct Held {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler g_previous = nullptr;
QList<Held> g_held;

// Messages are held until the application object is made: without a display
// the toolkit's own lines would come before ours. The only fatal error on the
// way is that no window system could be reached.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        g_held.append({type, QByteArray(context.category ? context.category : ""), text});
        return;
    }
    std::fputs(
        "velta: VELTA needs an X11 or Wayland session, and no display could be opened "
        "(DISPLAY or WAYLAND_DISPLAY).\n",
        stderr);
    std::fflush(stderr);
    ::_exit(1);
}

}  // namespace

void EndOnASilentX11Server() {
    const QString forced = qEnvironmentVariable("QT_QPA_PLATFORM").section(u';', 0, 0);
    const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") &&
                         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool x11 = forced == QLatin1String("xcb") || (forced.isEmpty() && !wayland);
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
