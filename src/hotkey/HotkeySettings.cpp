#include "hotkey/HotkeySettings.h"

#include "hotkey/VirtualKey.h"
#include "settings/IniFile.h"
#include "settings/IniNumber.h"

namespace {
const QString kSection = QStringLiteral("shortcut");
}  // namespace

HotkeySettings HotkeySettings::Read(const QString& settingsPath) {
    const IniFile ini(settingsPath);
    HotkeySettings settings;
    settings.ctrl = ini.ReadBool(kSection, QStringLiteral("ctrl"), false);
    settings.shift = ini.ReadBool(kSection, QStringLiteral("shift"), false);
    settings.alt = ini.ReadBool(kSection, QStringLiteral("alt"), false);
    settings.win = ini.ReadBool(kSection, QStringLiteral("win"), false);
    settings.key = ini::ParseInteger(ini.ReadString(kSection, QStringLiteral("key"), QString()));
    settings.displayKey = ini.ReadString(kSection, QStringLiteral("dispkey"), QString());
    return settings;
}

void HotkeySettings::Write(const QString& settingsPath) const {
    IniFile ini(settingsPath);
    ini.WriteBool(kSection, QStringLiteral("ctrl"), ctrl);
    ini.WriteBool(kSection, QStringLiteral("shift"), shift);
    ini.WriteBool(kSection, QStringLiteral("alt"), alt);
    ini.WriteBool(kSection, QStringLiteral("win"), win);
    ini.WriteInteger(kSection, QStringLiteral("key"), key.value_or(0));
    ini.WriteString(kSection, QStringLiteral("dispkey"), displayKey);
}

std::int32_t HotkeySettings::Modifiers() const {
    std::int32_t modifiers = 0;
    if (ctrl) modifiers += vk::kModControl;
    if (shift) modifiers += vk::kModShift;
    if (alt) modifiers += vk::kModAlt;
    if (win) modifiers += vk::kModWin;
    return modifiers;
}
