/*
 * Fetches the server's key bitmap, one bit per keycode, and reports whether a bit is set, or
 * nullopt if no reply arrives.
 */
#include "platform/x11/X11KeyboardState.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

std::optional<bool> X11KeyboardState::AnyKeyDown() {
    std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> reply(
        xcb_query_keymap_reply(m_connection, xcb_query_keymap(m_connection), nullptr), &std::free);
    if (!reply) return std::nullopt;
    return std::any_of(std::begin(reply->keys), std::end(reply->keys),
                       [](std::uint8_t bits) { return bits != 0; });
}
