#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdint>
#include <vector>

namespace x11 {

// The keysyms that carry a virtual-key code, the main one first (for 17: Control_L, Control_R).
// Empty for codes with no key here.
std::vector<xcb_keysym_t> KeysymsForVirtualKey(std::uint32_t virtualKey);

// Core modifier mask for modifier bits Alt 1, Ctrl 2, Shift 4, Windows key 8.
std::uint16_t ModifierMask(std::uint32_t modifiers);

// Every keycode that produces one of the keysyms, in keysym order, without repeats.
std::vector<xcb_keycode_t> KeycodesFor(xcb_key_symbols_t* symbols,
                                       const std::vector<xcb_keysym_t>& keysyms);

// The modifier mask Num Lock sits on (0 when it is not mapped).
std::uint16_t NumLockMask(xcb_connection_t* connection, xcb_key_symbols_t* symbols);

}  // namespace x11
