#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Section "shortcut" of the settings file: the hotkey as the Settings window sets it. Each
// reader has its own fallback for a missing or unreadable "key": the hotkey owner registers Q,
// the capture releases nothing.
struct HotkeySettings {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool win = false;
    std::optional<int> key;
    QString displayKey;  // "dispkey": the key box's text

    static HotkeySettings Read(const QString& settingsPath);
    // Writes all six values; throws IniWriteError at the first that cannot be written.
    void Write(const QString& settingsPath) const;

    // The modifier bits as the hotkey is registered with them.
    std::int32_t Modifiers() const;
};
