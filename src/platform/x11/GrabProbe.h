#pragma once

#include <QByteArray>
#include <cstdint>

namespace x11 {

// Whether another client holds a passive grab on the root window that a synthesized press of
// the combination (modifier bits Alt 1, Ctrl 2, Shift 4, Windows key 8, and a virtual-key code)
// would set off, in any state of Caps Lock and Num Lock. Asked with a trial grab on a
// connection of our own, which ends at once: the server refuses it when the combination is
// held. True also when the server cannot be asked.
bool IsCombinationGrabbed(const QByteArray& displayName, std::uint32_t modifiers,
                          std::uint32_t virtualKey);

}  // namespace x11
