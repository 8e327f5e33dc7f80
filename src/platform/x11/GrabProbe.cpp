#include "platform/x11/GrabProbe.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/x11/X11KeyMap.h"

namespace x11 {

bool IsCombinationGrabbed(const QByteArray& displayName, std::uint32_t modifiers,
                          std::uint32_t virtualKey) {
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), nullptr),
        &xcb_disconnect);
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c)) return true;
    const std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(c), &xcb_key_symbols_free);
    const std::vector<xcb_keysym_t> keysyms = KeysymsForVirtualKey(virtualKey);
    if (keysyms.empty()) return false;
    // The key the synthesizer presses: the first of the main keysym's.
    const std::vector<xcb_keycode_t> keycodes = KeycodesFor(symbols.get(), {keysyms.front()});
    if (keycodes.empty()) return false;
    const std::uint16_t mask = ModifierMask(modifiers);
    const std::uint16_t numLock = NumLockMask(c, symbols.get());
    std::vector<std::uint16_t> locks{0, XCB_MOD_MASK_LOCK};
    if (numLock != 0)
        locks.insert(locks.end(), {numLock, std::uint16_t(numLock | XCB_MOD_MASK_LOCK)});

    std::vector<xcb_void_cookie_t> cookies;
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(c)); roots.rem;
         xcb_screen_next(&roots)) {
        for (const std::uint16_t lock : locks) {
            cookies.push_back(xcb_grab_key_checked(c, 0, roots.data->root, mask | lock,
                                                   keycodes.front(), XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC));
        }
    }
    bool grabbed = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(c, cookie), &std::free);
        if (error) grabbed = true;  // BadAccess: another client holds it
    }
    // Our trial grabs end with the connection.
    return grabbed;
}

}  // namespace x11
