/*
 * Translates virtual-key codes and modifier bits into what the X server understands. A code first
 * becomes keysyms, and KeycodesFor() then looks up the keycodes that carry them in the symbol
 * table the caller passes in, so the result is as current as that table. Modifier bits map to
 * fixed core masks, but Num Lock has no fixed place and its mask is searched for in the server's
 * modifier map.
 */
#include "platform/x11/X11KeyMap.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace x11 {

namespace {

// Keysym values from X11/keysymdef.h.
constexpr xcb_keysym_t kSpace = 0x0020;
constexpr xcb_keysym_t kShiftL = 0xffe1, kShiftR = 0xffe2;
constexpr xcb_keysym_t kControlL = 0xffe3, kControlR = 0xffe4;
constexpr xcb_keysym_t kMetaL = 0xffe7, kMetaR = 0xffe8;
constexpr xcb_keysym_t kAltL = 0xffe9, kAltR = 0xffea;
constexpr xcb_keysym_t kNumLock = 0xff7f;

struct Punctuation {
    std::uint32_t virtualKey;
    xcb_keysym_t keysym;
};

// The punctuation keys of a US keyboard, by their virtual-key codes.
constexpr Punctuation kPunctuation[] = {
    {0xBA, ';'}, {0xBB, '='}, {0xBC, ','},  {0xBD, '-'}, {0xBE, '.'},  {0xBF, '/'},
    {0xC0, '`'}, {0xDB, '['}, {0xDC, '\\'}, {0xDD, ']'}, {0xDE, '\''},
};

}  // namespace

std::vector<xcb_keysym_t> KeysymsForVirtualKey(std::uint32_t virtualKey) {
    // Letters use the lower-case keysym, the one a key gives without Shift: 'C' (0x43) becomes
    // 0x63.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return {virtualKey - 'A' + 'a'};
    if (virtualKey >= '0' && virtualKey <= '9') return {virtualKey};
    switch (virtualKey) {
        case 0x20:
            return {kSpace};
        case 16:
            return {kShiftL, kShiftR};
        case 17:
            return {kControlL, kControlR};
        case 18:
            // Meta is listed after Alt because a caller that wants a single key takes the first
            // entry.
            return {kAltL, kAltR, kMetaL, kMetaR};
        default:
            break;
    }
    for (const Punctuation& key : kPunctuation) {
        if (key.virtualKey == virtualKey) return {key.keysym};
    }
    return {};
}

// The bits add up independently: Ctrl and Shift, 2 + 4 = 6, give 4 | 1 = 5. Alt is taken to be
// Mod1 and the Windows key Mod4, without asking the server.
std::uint16_t ModifierMask(std::uint32_t modifiers) {
    std::uint16_t mask = 0;
    if (modifiers & 1) mask |= XCB_MOD_MASK_1;
    if (modifiers & 2) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & 4) mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & 8) mask |= XCB_MOD_MASK_4;
    return mask;
}

std::vector<xcb_keycode_t> KeycodesFor(xcb_key_symbols_t* symbols,
                                       const std::vector<xcb_keysym_t>& keysyms) {
    std::vector<xcb_keycode_t> result;
    for (const xcb_keysym_t keysym : keysyms) {
        std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(
            xcb_key_symbols_get_keycode(symbols, keysym), &std::free);
        // The list is allocated by xcb, freed here, and ends with XCB_NO_SYMBOL; it is null when
        // no key has the keysym, which skips the loop.
        for (const xcb_keycode_t* code = codes.get(); code && *code != XCB_NO_SYMBOL; ++code) {
            if (std::find(result.begin(), result.end(), *code) == result.end()) {
                result.push_back(*code);
            }
        }
    }
    return result;
}

std::uint16_t NumLockMask(xcb_connection_t* connection, xcb_key_symbols_t* symbols) {
    const std::vector<xcb_keycode_t> numLock = KeycodesFor(symbols, {kNumLock});
    if (numLock.empty()) return 0;
    std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr),
        &std::free);
    if (!reply) return 0;
    const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            // The map holds eight rows of perModifier keycodes, padded with zeros. With four per
            // row, a match at index 17 is row 4, so the mask is 1 << 4 = 16 (Mod2).
            const xcb_keycode_t code = map[modifier * perModifier + i];
            if (code != 0 && std::find(numLock.begin(), numLock.end(), code) != numLock.end()) {
                return static_cast<std::uint16_t>(1u << modifier);
            }
        }
    }
    return 0;
}

}  // namespace x11
