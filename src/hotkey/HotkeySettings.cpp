/*
 * Carries the hotkey between memory and the settings file in two forms. Read and Write use typed
 * values, with the default combination standing in for a missing key; ReadStored and WriteStored
 * move the raw texts, so a refused change can be taken back. Each function opens the file anew by
 * its path, and nothing is kept between calls.
 */
#include "hotkey/HotkeySettings.h"

#include "hotkey/VirtualKey.h"
#include "settings/IniFile.h"

namespace {
const QString kSection = QStringLiteral("shortcut");
// The names must match those Read and Write use. The copy permission is left out, so putting back
// a refused hotkey does not touch it.
const char* const kNames[] = {"ctrl", "shift", "alt", "win", "key", "dispkey"};
const QString kCopyPath = QStringLiteral("copypath");
}  // namespace

HotkeySettings HotkeySettings::Read(const QString& settingsPath) {
    const IniFile ini(settingsPath);
    HotkeySettings settings;
    // The key alone decides: when it is missing or empty, stored modifiers are ignored as well and
    // the whole default combination is returned.
    if (ini.ReadString(kSection, QStringLiteral("key"), QString()).isEmpty()) {
        settings.ctrl = vk::kDefaultModifiers & vk::kModControl;
        settings.shift = vk::kDefaultModifiers & vk::kModShift;
        settings.alt = vk::kDefaultModifiers & vk::kModAlt;
        settings.win = vk::kDefaultModifiers & vk::kModWin;
        settings.key = static_cast<int>(vk::kDefaultKey);
        // The code itself serves as the displayed character, so the default must be a key for
        // which the two are equal.
        settings.displayKey = QString(QChar(vk::kDefaultKey));
        return settings;
    }
    settings.ctrl = ini.ReadBool(kSection, QStringLiteral("ctrl"), false);
    settings.shift = ini.ReadBool(kSection, QStringLiteral("shift"), false);
    settings.alt = ini.ReadBool(kSection, QStringLiteral("alt"), false);
    settings.win = ini.ReadBool(kSection, QStringLiteral("win"), false);
    settings.key = ini.ReadInteger(kSection, QStringLiteral("key"), static_cast<int>(vk::kQ));
    settings.displayKey = ini.ReadString(kSection, QStringLiteral("dispkey"), QString());
    return settings;
}

void HotkeySettings::Write(const QString& settingsPath) const {
    IniFile ini(settingsPath);
    ini.WriteBool(kSection, QStringLiteral("ctrl"), ctrl);
    ini.WriteBool(kSection, QStringLiteral("shift"), shift);
    ini.WriteBool(kSection, QStringLiteral("alt"), alt);
    ini.WriteBool(kSection, QStringLiteral("win"), win);
    ini.WriteInteger(kSection, QStringLiteral("key"), key);
    ini.WriteString(kSection, QStringLiteral("dispkey"), displayKey);
}

bool HotkeySettings::ReadCopyPath(const QString& settingsPath) {
    return IniFile(settingsPath).ReadBool(kSection, kCopyPath, false);
}

void HotkeySettings::WriteCopyPath(const QString& settingsPath, bool allowed) {
    IniFile(settingsPath).WriteBool(kSection, kCopyPath, allowed);
}

// Each bit is added at most once, so the sum equals the bits combined with "or"; no modifier gives
// 0.
std::int32_t HotkeySettings::Modifiers() const {
    std::int32_t modifiers = 0;
    if (ctrl) modifiers += vk::kModControl;
    if (shift) modifiers += vk::kModShift;
    if (alt) modifiers += vk::kModAlt;
    if (win) modifiers += vk::kModWin;
    return modifiers;
}

HotkeySettings::Stored HotkeySettings::ReadStored(const QString& settingsPath) {
    const IniFile ini(settingsPath);
    Stored stored;
    for (const char* key : kNames) {
        const QString name = QLatin1String(key);
        // A missing value becomes an empty text. Read takes an empty key for a missing one, so a
        // default hotkey is the default again after WriteStored.
        stored.append({name, ini.ReadString(kSection, name, QString())});
    }
    return stored;
}

void HotkeySettings::WriteStored(const QString& settingsPath, const Stored& stored) {
    IniFile ini(settingsPath);
    for (const auto& [key, value] : stored) ini.WriteString(kSection, key, value);
}
