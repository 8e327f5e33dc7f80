/*
 * Registers the event type with Qt once, at the first call.
 */
#include "hotkey/HotkeyMessage.h"

QEvent::Type HotkeyMessage::Type() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
