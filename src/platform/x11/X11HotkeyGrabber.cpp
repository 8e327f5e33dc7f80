#include "platform/x11/X11HotkeyGrabber.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/x11/X11KeyMap.h"

namespace {

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// XKB event subtypes (xcb/xkb.h) after which key codes may have moved.
constexpr std::uint8_t kXkbNewKeyboardNotify = 0;
constexpr std::uint8_t kXkbMapNotify = 1;

// -1 stands for a server without XKB and can match no event type.
int XkbEventBase(xcb_connection_t* connection) {
    static constexpr char kName[] = "XKEYBOARD";
    XcbReply<xcb_query_extension_reply_t> reply(
        xcb_query_extension_reply(
            connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr),
        &std::free);
    return reply && reply->present ? reply->first_event : -1;
}

}  // namespace

X11HotkeyGrabber::X11HotkeyGrabber(xcb_connection_t* connection)
    : m_connection(connection), m_symbols(xcb_key_symbols_alloc(connection)) {
    // A grab holds for one root window's tree, so the root of each screen is collected.
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it)) {
        m_roots.push_back(it.data->root);
    }
    m_numLockMask = x11::NumLockMask(m_connection, m_symbols);
    m_xkbEventBase = XkbEventBase(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotkeyGrabber::~X11HotkeyGrabber() {
    // The application object may be gone already at shutdown, and its filter list with it.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    for (Registration& registration : m_registrations) Ungrab(registration);
    // Ungrab only queues its requests; they are sent here.
    xcb_flush(m_connection);
    xcb_key_symbols_free(m_symbols);
}

std::uint32_t X11HotkeyGrabber::RegistrationId(const QString& name) {
    const QByteArray bytes = name.toUtf8();
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(m_connection,
                              xcb_intern_atom(m_connection, 0, bytes.size(), bytes.constData()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : 0;
}

bool X11HotkeyGrabber::Register(std::uint32_t id, std::uint32_t modifiers, std::uint32_t keyCode) {
    Registration registration{id, modifiers, keyCode};
    if (!Grab(registration)) return false;
    m_registrations.push_back(registration);
    return true;
}

void X11HotkeyGrabber::Unregister(std::uint32_t id) {
    for (Registration& registration : m_registrations) {
        // Released before it is erased, as the key code and mask to release are kept in the
        // registration.
        if (registration.id == id) Ungrab(registration);
    }
    std::erase_if(m_registrations, [id](const Registration& r) { return r.id == id; });
    xcb_flush(m_connection);
}

// A grab matches the modifier state exactly, so a hotkey needs one grab for each lock state. With
// Num Lock on 0x10 the variants are 0, 0x02, 0x10 and 0x12; without a Num Lock modifier, just the
// first two.
std::vector<std::uint16_t> X11HotkeyGrabber::LockVariants() const {
    std::vector<std::uint16_t> variants{0, XCB_MOD_MASK_LOCK};
    if (m_numLockMask != 0) {
        variants.push_back(m_numLockMask);
        variants.push_back(m_numLockMask | XCB_MOD_MASK_LOCK);
    }
    return variants;
}

bool X11HotkeyGrabber::Grab(Registration& registration) {
    const std::vector<xcb_keycode_t> keycodes =
        x11::KeycodesFor(m_symbols, x11::KeysymsForVirtualKey(registration.keyCode));
    // Leaves the key code at 0, so that a later Ungrab has nothing to do. Modifiers must fit in
    // the low four bits.
    if (keycodes.empty() || registration.modifiers > 15) return false;
    registration.keycode = keycodes.front();
    registration.mask = x11::ModifierMask(registration.modifiers);

    // All requests go out before the first answer is awaited, which spares a wait for each: one
    // root with four lock variants makes four cookies.
    std::vector<xcb_void_cookie_t> cookies;
    for (const std::uint32_t root : m_roots) {
        for (const std::uint16_t lock : LockVariants()) {
            cookies.push_back(xcb_grab_key_checked(m_connection, 0, root, registration.mask | lock,
                                                   registration.keycode, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC));
        }
    }
    bool granted = true;
    for (const xcb_void_cookie_t cookie : cookies) {
        // Goes on after a refusal, so that the outcome of every request is collected.
        XcbReply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie), &std::free);
        // BadAccess: another client holds the combination; anything else makes it invalid.
        if (error) granted = false;
    }
    if (!granted) {
        // All or nothing: a hotkey that works only in some lock states is not kept.
        Ungrab(registration);
        xcb_flush(m_connection);
    }
    return granted;
}

void X11HotkeyGrabber::Ungrab(Registration& registration) {
    // To the server key code 0 means any key, so without this check the requests below would
    // release other hotkeys with the same modifiers.
    if (registration.keycode == 0) return;
    // Ungrabbing a combination this client does not hold changes nothing, so every variant
    // can be released, including those a refused grab never got.
    for (const std::uint32_t root : m_roots) {
        for (const std::uint16_t lock : LockVariants()) {
            xcb_ungrab_key(m_connection, registration.keycode, root, registration.mask | lock);
        }
    }
    registration.keycode = 0;
}

bool X11HotkeyGrabber::IsMappingChange(const void* message) const {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client and is no part of the type.
    const std::uint8_t type = event->response_type & ~0x80;
    if (type == XCB_MAPPING_NOTIFY) {
        const auto* mapping = static_cast<const xcb_mapping_notify_event_t*>(message);
        // A new order of the mouse buttons leaves the keys where they are.
        return mapping->request != XCB_MAPPING_POINTER;
    }
    if (m_xkbEventBase >= 0 && type == m_xkbEventBase) {
        const std::uint8_t xkbType = event->pad0;  // the XKB event's own type sits here
        return xkbType == kXkbNewKeyboardNotify || xkbType == kXkbMapNotify;
    }
    return false;
}

void X11HotkeyGrabber::MappingChanged() {
    // Lock masks and key codes may both have moved: release with the old ones, grab anew.
    for (Registration& registration : m_registrations) Ungrab(registration);
    xcb_key_symbols_free(m_symbols);
    m_symbols = xcb_key_symbols_alloc(m_connection);
    m_numLockMask = x11::NumLockMask(m_connection, m_symbols);
    // A registration that cannot be grabbed now stays in the list with key code 0 and is tried
    // again at the next mapping change.
    for (Registration& registration : m_registrations) Grab(registration);
    xcb_flush(m_connection);
}

bool X11HotkeyGrabber::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) == XCB_KEY_PRESS) {
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        // Grabs are held on the roots; a press reported for another window is ordinary input and
        // goes on to Qt.
        if (std::find(m_roots.begin(), m_roots.end(), press->event) == m_roots.end()) return false;
        const std::uint16_t ignored = XCB_MOD_MASK_LOCK | m_numLockMask;
        // The bits above 0xff are mouse buttons. Ctrl (0x04) with Num Lock (0x10) and the first
        // button (0x100) held is 0x114, which becomes 0x14 and then 0x04, the mask registered for
        // Ctrl.
        const std::uint16_t state = press->state & 0xff & ~ignored;
        for (const Registration& registration : m_registrations) {
            if (registration.keycode == press->detail && registration.mask == state) {
                // The grab made us the keyboard's owner until the key is released; give it back
                // now, or the keys synthesized for the copy would come to us.
                xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
                // Sent at once, as nothing else here would make the request leave the buffer.
                xcb_flush(m_connection);
                // Copied, because the registration may be gone by the time the queued call runs.
                const std::uint32_t id = registration.id;
                // Modifiers in the low 16 bits, virtual key above: modifiers 3 and key 0x43 give
                // 0x00430003.
                const std::uint32_t combination =
                    (registration.modifiers & 0xffff) | (registration.keyCode << 16);
                // Queued, so that the receiver may register or unregister hotkeys without
                // disturbing this loop.
                QMetaObject::invokeMethod(
                    this, [this, id, combination] { DeliverPress(id, combination); },
                    Qt::QueuedConnection);
                return true;
            }
        }
        return false;
    }
    // Let Qt see mapping changes too: it keeps its own key tables.
    if (IsMappingChange(message)) MappingChanged();
    return false;
}
