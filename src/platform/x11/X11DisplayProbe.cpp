/*
 * Finds out what the X display offers: whether it can be reached, runs under Xwayland, and has a
 * tray and a clipboard manager. The last two are known by their selections, each held by the
 * program that provides the service.
 */
#include <xcb/xcb.h>

#include <QByteArray>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/DisplayProbes.h"

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

bool HasOwner(xcb_connection_t* connection, const QByteArray& selection) {
    // The 1 asks for an existing atom only, so that probing adds no names to the server.
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 1, selection.size(), selection.data()),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;  // never interned: never owned
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

}  // namespace

X11Probe ProbeX11Display() {
    X11Probe probe;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return probe;
    int screen = 0;
    // xcb_connect returns an object even on failure, and that one needs disconnecting too.
    // `screen` receives the display's default screen number.
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, &screen), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get())) return probe;
    probe.reachable = true;
    const char kXwayland[] = "XWAYLAND";
    Reply<xcb_query_extension_reply_t> extension(
        xcb_query_extension_reply(
            connection.get(),
            xcb_query_extension(connection.get(), std::strlen(kXwayland), kXwayland), nullptr),
        &std::free);
    probe.xwayland = extension && extension->present;
    // The tray's selection is named per screen: _NET_SYSTEM_TRAY_S0 for screen 0.
    probe.xembedTray =
        HasOwner(connection.get(), "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen));
    probe.clipboardManager = HasOwner(connection.get(), "CLIPBOARD_MANAGER");
    return probe;
}
