#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

// Section "shortcut" of the settings file: the hotkey as the Settings window sets it. Without a
// stored key the hotkey is the default combination.
struct HotkeySettings {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool win = false;
    int key = 0;         // the virtual-key code
    QString displayKey;  // "dispkey": the key box's text

    static HotkeySettings Read(const QString& settingsPath);

    // "copypath": whether the capture may copy with Ctrl+C when no selection is published. Off
    // unless stored as 1; stored at once when changed, apart from the six keys of "Set".
    static bool ReadCopyPath(const QString& settingsPath);
    // Throws IniWriteError when it cannot be written.
    static void WriteCopyPath(const QString& settingsPath, bool allowed);
    // Writes all six values; throws IniWriteError at the first that cannot be written.
    void Write(const QString& settingsPath) const;

    // The modifier bits as the hotkey is registered with them.
    std::int32_t Modifiers() const;

    // The section's six values as the file holds them, to be put back exactly.
    using Stored = QList<QPair<QString, QString>>;
    static Stored ReadStored(const QString& settingsPath);
    static void WriteStored(const QString& settingsPath, const Stored& stored);
};
