/*
 * Runs a second X connection with one replaceable input-only window, and offers the atom, event
 * and selection-owner calls that a selection reader builds on. The constructor sets up the screen,
 * the window and XFixes in that order, and the later calls depend on what it left in m_window and
 * m_xfixesEventBase. Events reach callers through NextEvent, which waits until a deadline, or
 * QueuedEvent, which does not read the socket. Both pass ownership of the event to the caller. An
 * owner watch belongs to the window current when it was set, so it has to be set again after
 * NewWindow.
 */
#include "platform/x11/OwnConnection.h"

#include <poll.h>
#include <xcb/xfixes.h>

#include <QGuiApplication>
#include <utility>
#include <vector>

// After Qt: the X headers define macros (None, KeyPress ...) that Qt's use as names.
#include <X11/Xlib.h>

namespace x11 {

// Qt is asked first because its connection may have been opened with another name than DISPLAY
// holds. Without an X11 platform interface the environment decides, and an empty result makes the
// constructor pass null to xcb_connect, which then looks up DISPLAY itself.
QByteArray OwnConnection::DisplayName() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 != nullptr && x11->display() != nullptr) return XDisplayString(x11->display());
    return qgetenv("DISPLAY");
}

OwnConnection::OwnConnection(const QByteArray& displayName) {
    int screenNumber = 0;
    m_connection =
        xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
    // xcb_connect reports failure through an error object, not through null. Returning here leaves
    // m_window at 0, so IsOpen is false, and the destructor still has to disconnect the object.
    if (xcb_connection_has_error(m_connection)) return;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // Walks to the screen the display name selects: ":0.1" gives screenNumber 1 and so one step. A
    // number past the last screen ends with rem at 0, and the connection stays without a window.
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    if (!screens.rem) return;
    m_screen = screens.data;
    NewWindow();

    const xcb_query_extension_reply_t* xfixes =
        xcb_get_extension_data(m_connection, &xcb_xfixes_id);
    if (xfixes != nullptr && xfixes->present) {
        // XFixes answers nothing before its version has been asked.
        Reply<xcb_xfixes_query_version_reply_t> version(
            xcb_xfixes_query_version_reply(m_connection,
                                           xcb_xfixes_query_version(m_connection, 5, 0), nullptr),
            &std::free);
        // The server assigns the extension's event numbers at run time, so they are kept as a
        // base. The base stays at -1 when XFixes is absent or did not answer, which is what
        // WatchOwner and IsOwnerChange test.
        if (version) m_xfixesEventBase = xfixes->first_event;
    }
    xcb_flush(m_connection);
}

OwnConnection::~OwnConnection() { xcb_disconnect(m_connection); }

void OwnConnection::NewWindow() {
    if (m_screen == nullptr) return;
    CloseWindow();
    const xcb_window_t window = xcb_generate_id(m_connection);
    // Without this mask the server would send no PropertyNotify for the window, and both
    // ServerTime and a transfer in increments wait for exactly that event.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // An input-only window must have depth 0 and border width 0. XCB_COPY_FROM_PARENT is 0 and
    // serves as that depth. The window is never mapped, so its place at -1, -1 does not show.
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, m_screen->root_visual, XCB_CW_EVENT_MASK,
                      &events);
    m_window = window;
}

void OwnConnection::CloseWindow() {
    // Makes a second call harmless, and lets NewWindow call this before any window exists.
    if (m_window == 0) return;
    xcb_destroy_window(m_connection, m_window);
    xcb_flush(m_connection);
    m_window = 0;
}

void OwnConnection::DiscardQueuedEvents() {
    while (Event event = QueuedEvent()) {
    }
}

// All requests are sent before the first reply is awaited, so seven unknown names cost one wait
// instead of seven. A name whose reply fails is not stored and is asked again by the next call.
void OwnConnection::Intern(std::initializer_list<const char*> names) {
    std::vector<std::pair<const char*, xcb_intern_atom_cookie_t>> asked;
    for (const char* name : names) {
        if (m_atoms.contains(name)) continue;
        // The 0 is only_if_exists: the server creates an atom it does not know yet, so an atom
        // returned here does not mean that another program uses the name.
        asked.emplace_back(
            name,
            xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    }
    for (const auto& [name, cookie] : asked) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookie, nullptr),
                                             &std::free);
        if (!reply) continue;
        m_atoms.insert(name, reply->atom);
        m_names.insert(reply->atom, QString::fromUtf8(name));
    }
}

// A known name is answered from m_atoms without traffic. XCB_ATOM_NONE means that the server gave
// no reply.
xcb_atom_t OwnConnection::Atom(const char* name) {
    Intern({name});
    return m_atoms.value(name, XCB_ATOM_NONE);
}

xcb_atom_t OwnConnection::Atom(const QString& name) { return Atom(name.toUtf8().constData()); }

// An atom the server cannot name gives an empty string and is not remembered. A name found is
// entered in both tables, so a later Atom call for it needs no request either.
QString OwnConnection::AtomName(xcb_atom_t atom) {
    if (const auto known = m_names.constFind(atom); known != m_names.cend()) return *known;
    Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr),
        &std::free);
    if (!reply) return {};
    // The name in the reply has no terminating zero, so its length must be passed along.
    QString name = QString::fromUtf8(xcb_get_atom_name_name(reply.get()),
                                     xcb_get_atom_name_name_length(reply.get()));
    m_names.insert(atom, name);
    m_atoms.insert(name.toUtf8(), atom);
    return name;
}

bool OwnConnection::WatchOwner(xcb_atom_t selection) {
    if (m_xfixesEventBase < 0) return false;
    // Three masks are needed because an owner can go in three ways: another client takes the
    // selection, the owner's window is destroyed, or its connection closes.
    xcb_xfixes_select_selection_input(m_connection, m_window, selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(m_connection);
    return true;
}

bool OwnConnection::IsOwnerChange(const xcb_generic_event_t& event, xcb_atom_t selection) const {
    // The top bit of response_type marks an event sent by a client with SendEvent and is masked
    // off before comparing. With a base of 87 the selection report has type 87, since
    // XCB_XFIXES_SELECTION_NOTIFY is 0.
    if (m_xfixesEventBase < 0 ||
        (event.response_type & 0x7f) != m_xfixesEventBase + XCB_XFIXES_SELECTION_NOTIFY) {
        return false;
    }
    // A report to a window replaced since is old news.
    const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event);
    return notify.selection == selection && notify.window == m_window;
}

// The cast is unchecked, so the event must have passed IsOwnerChange first.
xcb_window_t OwnConnection::NewOwner(const xcb_generic_event_t& ownerChange) {
    const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(ownerChange);
    // The other reports are of an owner gone: its window or connection ended.
    return notify.subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER
               ? notify.owner
               : xcb_window_t{XCB_WINDOW_NONE};
}

Event OwnConnection::QueuedEvent() {
    return Event(xcb_poll_for_queued_event(m_connection), &std::free);
}

Event OwnConnection::NextEvent(Clock::time_point deadline) {
    for (;;) {
        // Looked at before the deadline, so an event that has already arrived is returned even
        // when no time is left.
        if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            return Event(event, &std::free);
        }
        // A broken connection also yields null above. Without this test the loop would keep
        // polling a dead descriptor until the deadline.
        if (xcb_connection_has_error(m_connection)) break;
        // Whole milliseconds only: 0.9 ms left becomes 0 and ends the wait. The rest is computed
        // anew on each pass, so a signal that interrupts poll does not lengthen the total.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        if (poll(&descriptor, 1, static_cast<int>(left)) < 0 && errno != EINTR) break;
    }
    return Event(nullptr, &std::free);
}

xcb_timestamp_t OwnConnection::ServerTime(
    Clock::time_point deadline, const std::function<void(const xcb_generic_event_t&)>& other) {
    // Appending nothing to a property still reports its change, with the server's time.
    const xcb_atom_t property = Atom("VELTA_TIME");
    xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, property, XCB_ATOM_STRING, 8,
                        0, nullptr);
    xcb_flush(m_connection);
    while (Event event = NextEvent(deadline)) {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify->window == m_window &&
            notify->atom == property) {
            return notify->time;
        }
        // The event is freed at the end of this pass, so `other` must copy what it wants to keep.
        other(*event);
    }
    // Given when the deadline passed or the connection broke. It is 0, which the protocol reads as
    // "now", not a time the server reported.
    return XCB_CURRENT_TIME;
}

xcb_window_t OwnConnection::SelectionOwner(xcb_atom_t selection) {
    Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(m_connection,
                                      xcb_get_selection_owner(m_connection, selection), nullptr),
        &std::free);
    return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace x11
