#pragma once

#include <QString>
#include <cstdint>

// Virtual-key codes and modifier bits of the hotkey's settings and messages.
namespace vk {

constexpr std::uint32_t kShift = 16;
constexpr std::uint32_t kControl = 17;
constexpr std::uint32_t kAlt = 18;
constexpr std::uint32_t kC = 'C';
constexpr std::uint32_t kQ = 'Q';

constexpr std::uint32_t kModAlt = 1;
constexpr std::uint32_t kModControl = 2;
constexpr std::uint32_t kModShift = 4;
constexpr std::uint32_t kModWin = 8;

// The hotkey while the settings file has none: Ctrl+Alt+V, which the common desktops (GNOME,
// KDE Plasma, Xfce, Cinnamon) leave free and whose letter stays typeable everywhere.
constexpr std::uint32_t kDefaultModifiers = kModControl | kModAlt;
constexpr std::uint32_t kDefaultKey = 'V';

// The key code stored for the Settings window's key box: the code of the key that types the
// character on a US keyboard. Capitals and digits are their own codes (65-90, 48-57), a small
// letter is its capital's code, a shifted symbol is its key's ('!' is '1'), space and the
// punctuation keys have their usual codes (';' 0xBA ... '\'' 0xDE). Empty text and characters
// no key types (letters with diacritics, say) give 0: no key, so no hotkey can be registered.
std::uint32_t KeyCodeForText(const QString& text);

}  // namespace vk
