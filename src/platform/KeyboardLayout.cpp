/*
 * Maps XKB layout names to the classic identifiers by a linear search through a small fixed table.
 */
#include "platform/KeyboardLayout.h"

// The comparison is exact, letter case included: "us" with "" or "basic" gives "00000409", while
// "us" with "dvorak" gives an empty string.
QString LayoutIdentifier(const QString& xkbLayout, const QString& xkbVariant) {
    // The basic variant of each layout only: a variant is another identifier.
    if (!xkbVariant.isEmpty() && xkbVariant != QLatin1String("basic")) return {};
    struct Entry {
        const char* layout;
        const char* identifier;
    };
    static constexpr Entry kLayouts[] = {
        {"us", "00000409"}, {"gb", "00000809"}, {"ro", "00000418"}, {"de", "00000407"},
        {"fr", "0000040C"}, {"it", "00000410"}, {"es", "0000040A"}, {"hu", "0000040E"},
        {"ru", "00000419"}, {"md", "00000818"},
    };
    for (const Entry& entry : kLayouts) {
        if (xkbLayout == QLatin1String(entry.layout)) return QLatin1String(entry.identifier);
    }
    return {};
}
