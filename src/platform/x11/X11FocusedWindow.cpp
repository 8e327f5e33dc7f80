#include "platform/x11/X11FocusedWindow.h"

#include <unistd.h>

#include <QByteArray>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/ProcessInspection.h"

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Deeper than any toolkit nests a focused widget's window under its top level.
constexpr int kMaxDepth = 16;

}  // namespace

X11FocusedWindow::X11FocusedWindow(xcb_connection_t* connection)
    : m_connection(connection),
      m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
      m_activeWindow(Atom("_NET_ACTIVE_WINDOW")),
      m_processId(Atom("_NET_WM_PID")) {}

xcb_atom_t X11FocusedWindow::Atom(const char* name) {
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

QByteArray X11FocusedWindow::Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                      std::uint8_t format) {
    if (property == XCB_ATOM_NONE) return {};
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, window, property, type, 0, 256),
                               nullptr),
        &std::free);
    if (!reply || reply->format != format) return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QStringList X11FocusedWindow::ClassOf(xcb_window_t window) {
    const QByteArray value = Property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8);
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

std::int64_t X11FocusedWindow::LocalProcess(xcb_window_t window) {
    // A process number means something only on the machine the window's program runs on.
    QByteArray machine = Property(window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8);
    while (machine.endsWith('\0')) machine.chop(1);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || machine != QByteArray(host)) return 0;
    const QByteArray pid = Property(window, m_processId, XCB_ATOM_CARDINAL, 32);
    if (pid.size() < 4) return 0;
    return *reinterpret_cast<const std::uint32_t*>(pid.constData());
}

FocusedProgram X11FocusedWindow::Program() {
    Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr),
        &std::free);
    FocusedProgram program;
    xcb_window_t window = focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
    // PointerRoot (1) and None: the keys go wherever the pointer is, or nowhere.
    for (int depth = 0; window > 1 && window != m_root && depth < kMaxDepth; ++depth) {
        program.classNames = ClassOf(window);
        if (!program.classNames.isEmpty()) break;
        window = Parent(window);
    }
    if (program.classNames.isEmpty()) {
        window = ActiveWindow();
        if (window == XCB_WINDOW_NONE) return {};
        program.classNames = ClassOf(window);
    }
    program.window = window;
    InspectProcess(LocalProcess(window), program);
    return program;
}
