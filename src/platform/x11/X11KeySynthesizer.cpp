#include "platform/x11/X11KeySynthesizer.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include "platform/x11/GrabProbe.h"
#include "platform/x11/OwnConnection.h"
#include "platform/x11/X11KeyMap.h"

X11KeySynthesizer::X11KeySynthesizer(xcb_connection_t* connection)
    : m_connection(connection), m_symbols(xcb_key_symbols_alloc(connection)) {
    // This reply belongs to xcb's cache and must not be freed.
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection, &xcb_test_id);
    if (xtest == nullptr || !xtest->present) {
        m_unsupported = QStringLiteral(
            "The X server has no XTEST extension, so the copy of the selection cannot be "
            "requested.");
    }
}

X11KeySynthesizer::~X11KeySynthesizer() { xcb_key_symbols_free(m_symbols); }

void X11KeySynthesizer::Send(std::uint8_t type, std::uint8_t keycode) {
    xcb_test_fake_input(m_connection, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void X11KeySynthesizer::Press(std::uint32_t virtualKey) {
    if (!m_unsupported.isEmpty()) return;
    // The keyboard may have been remapped since the last event.
    xcb_key_symbols_free(m_symbols);
    m_symbols = xcb_key_symbols_alloc(m_connection);
    const auto keysyms = x11::KeysymsForVirtualKey(virtualKey);
    if (keysyms.empty()) return;
    // Only the first keycode of the main keysym goes down, so one call presses one key, whereas
    // Release() covers all the alternatives.
    const auto keycodes = x11::KeycodesFor(m_symbols, {keysyms.front()});
    if (keycodes.empty()) return;
    Send(XCB_KEY_PRESS, keycodes.front());
    // xcb buffers requests; without the flush the event could wait here unsent.
    xcb_flush(m_connection);
}

void X11KeySynthesizer::Release(std::uint32_t virtualKey) {
    if (!m_unsupported.isEmpty()) return;
    xcb_key_symbols_free(m_symbols);
    m_symbols = xcb_key_symbols_alloc(m_connection);
    // The server drops the release of a key that is not down, so every place the key may sit
    // can be released.
    for (const xcb_keycode_t keycode :
         x11::KeycodesFor(m_symbols, x11::KeysymsForVirtualKey(virtualKey))) {
        Send(XCB_KEY_RELEASE, keycode);
    }
    xcb_flush(m_connection);
}

bool X11KeySynthesizer::IsTakenElsewhere(std::uint32_t modifiers, std::uint32_t virtualKey) {
    // Asked on a connection of our own: a trial grab on the application's would replace, and then
    // release, a grab of our own hotkey's.
    return x11::IsCombinationGrabbed(x11::OwnConnection::DisplayName(), modifiers, virtualKey);
}
