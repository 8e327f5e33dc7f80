/*
 * Writes a modifier mask and a virtual-key code as shortcut text, looking the key up first and
 * then joining the parts with plus signs.
 */
#include "platform/portal/PortalTrigger.h"

#include <QStringList>

namespace {

struct NamedKey {
    std::uint32_t virtualKey;
    const char* keysym;
};

// The keys the Settings window's key box can store besides letters and digits, by keysym name.
constexpr NamedKey kNamedKeys[] = {
    {0x20, "space"},       {0xBA, "semicolon"}, {0xBB, "equal"},        {0xBC, "comma"},
    {0xBD, "minus"},       {0xBE, "period"},    {0xBF, "slash"},        {0xC0, "grave"},
    {0xDB, "bracketleft"}, {0xDC, "backslash"}, {0xDD, "bracketright"}, {0xDE, "apostrophe"},
};

QString KeyName(std::uint32_t virtualKey) {
    // Letters become lower case: 0x56 ('V') gives "v".
    if (virtualKey >= 'A' && virtualKey <= 'Z') return QChar(char16_t(virtualKey - 'A' + 'a'));
    if (virtualKey >= '0' && virtualKey <= '9') return QChar(char16_t(virtualKey));
    for (const NamedKey& key : kNamedKeys) {
        if (key.virtualKey == virtualKey) return QLatin1String(key.keysym);
    }
    return {};
}

}  // namespace

QString PortalTrigger(std::uint32_t modifiers, std::uint32_t virtualKey) {
    const QString key = KeyName(virtualKey);
    // Modifiers alone make no trigger, so an unknown key empties the whole text.
    if (key.isEmpty()) return {};
    QStringList parts;
    // The order is fixed here, not by the bit values: modifiers 7 with 0x56 give
    // "CTRL+ALT+SHIFT+v".
    if (modifiers & 2) parts << QStringLiteral("CTRL");
    if (modifiers & 1) parts << QStringLiteral("ALT");
    if (modifiers & 4) parts << QStringLiteral("SHIFT");
    if (modifiers & 8) parts << QStringLiteral("LOGO");
    parts << key;
    return parts.join(u'+');
}
