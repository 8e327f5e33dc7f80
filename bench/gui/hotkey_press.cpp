// One hotkey press timed from outside over connections opened before the press: the session
// bus (the program's Translation property read in a loop) and the X server (the key sent
// with XTEST). Prints the milliseconds from the press to the property's change.
//   hotkey_press [TIMEOUT_MS]
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <cstdio>

// Xlib's macros (Bool, Status) break Qt's headers: it comes after them.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

QString Translation(const QDBusConnection& bus) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.velta.Velta"), QStringLiteral("/org/velta/Velta"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.velta.Velta") << QStringLiteral("Translation");
    const QDBusMessage reply = bus.call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant().toString();
}

void Press(Display* display, const std::initializer_list<KeySym> keys) {
    for (const KeySym key : keys)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, 0);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, *key), False, 0);
    }
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 timeout = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 5000;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    Display* display = XOpenDisplay(nullptr);
    if (!bus.isConnected() || display == nullptr) {
        std::fprintf(stderr, "hotkey_press: no session bus or no X display\n");
        return 2;
    }
    const QString before = Translation(bus);
    QElapsedTimer clock;
    clock.start();
    Press(display, {XK_Control_L, XK_Alt_L, XK_v});
    while (Translation(bus) == before) {
        if (clock.elapsed() > timeout) {
            std::fprintf(stderr, "hotkey_press: the translation did not change\n");
            return 1;
        }
    }
    std::printf("%.2f\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
    XCloseDisplay(display);
    return 0;
}
