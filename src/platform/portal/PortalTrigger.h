#pragma once

#include <QString>
#include <cstdint>

// The hotkey's combination (modifier bits Alt 1, Ctrl 2, Shift 4, Windows key 8, and a
// virtual-key code) written as a trigger of the desktop's shortcut notation: "CTRL+ALT+v".
// Empty when the key has no name there, so no trigger is proposed at all.
QString PortalTrigger(std::uint32_t modifiers, std::uint32_t virtualKey);
