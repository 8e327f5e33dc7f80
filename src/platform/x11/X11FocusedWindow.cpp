/*
 * Finds the class names of the program that has the keyboard focus. ProgramClass climbs from the
 * focused window towards the root until ClassOf finds names, and turns to the window manager's
 * active window when the climb finds none. Each step is a round trip to the server, and a failed
 * one counts as "no window" or "no names".
 */
#include "platform/x11/X11FocusedWindow.h"

#include <cstdlib>
#include <memory>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Deeper than any toolkit nests a focused widget's window under its top level.
constexpr int kMaxDepth = 16;

}  // namespace

X11FocusedWindow::X11FocusedWindow(xcb_connection_t* connection)
    : m_connection(connection),
      m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
      m_activeWindow(XCB_ATOM_NONE) {
    // The array's size counts the terminating NUL, which is not part of the atom's name: 19 - 1 =
    // 18 characters.
    static constexpr char kName[] = "_NET_ACTIVE_WINDOW";
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName),
                              nullptr),
        &std::free);
    if (atom) m_activeWindow = atom->atom;
}

// WM_CLASS holds two strings, each ended by a NUL: "xterm\0XTerm\0" splits into "xterm", "XTerm"
// and an empty rest, which is dropped. The 256 counts 4-byte units, so at most 1024 bytes are
// read.
QStringList X11FocusedWindow::ClassOf(xcb_window_t window) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
            nullptr),
        &std::free);
    // A window without the property answers with format 0 and gives an empty list.
    if (!reply || reply->format != 8) return {};
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    QStringList names;
    for (const QByteArray& name : value.split('\0')) {
        if (!name.isEmpty()) names.append(QString::fromLatin1(name));
    }
    return names;
}

xcb_window_t X11FocusedWindow::Parent(xcb_window_t window) {
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr),
        &std::free);
    // None ends the climb in ProgramClass.
    return tree ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_window_t X11FocusedWindow::ActiveWindow() {
    if (m_activeWindow == XCB_ATOM_NONE) return XCB_WINDOW_NONE;
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, m_root, m_activeWindow, XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    // The value is read as one 32-bit window id, so both the format and the 4 bytes must be there
    // first.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
        return XCB_WINDOW_NONE;
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

QStringList X11FocusedWindow::ProgramClass() {
    Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr),
        &std::free);
    xcb_window_t window = focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
    // PointerRoot (1) and None: the keys go wherever the pointer is, or nowhere.
    for (int depth = 0; window > 1 && window != m_root && depth < kMaxDepth; ++depth) {
        const QStringList names = ClassOf(window);
        if (!names.isEmpty()) return names;
        window = Parent(window);
    }
    const xcb_window_t active = ActiveWindow();
    // Only the active window itself is asked here, not its ancestors.
    return active == XCB_WINDOW_NONE ? QStringList() : ClassOf(active);
}
