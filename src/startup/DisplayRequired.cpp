#include "startup/DisplayRequired.h"

#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>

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
