#include <QGuiApplication>
#include <QStringList>
#include <cstdlib>

#include "platform/KeyboardLayout.h"

// After Qt: the X headers define macros (None, KeyPress ...) that Qt's use as names.
#include <X11/XKBlib.h>
#include <X11/extensions/XKBrules.h>

namespace {

// The XKB rules names (layout=us,ro) and the active group index into them.
class X11KeyboardLayout : public KeyboardLayout {
  public:
    QString ActiveLayoutName() override {
        auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        Display* display = x11 ? x11->display() : nullptr;
        if (display == nullptr) return {};

        XkbStateRec state{};
        if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return {};
        char* rulesFile = nullptr;
        XkbRF_VarDefsRec names{};
        if (!XkbRF_GetNamesProp(display, &rulesFile, &names)) return {};
        const QStringList layouts =
            QString::fromLatin1(names.layout ? names.layout : "").split(u',');
        const QStringList variants =
            QString::fromLatin1(names.variant ? names.variant : "").split(u',');
        std::free(rulesFile);
        std::free(names.model);
        std::free(names.layout);
        std::free(names.variant);
        std::free(names.options);

        const qsizetype group = state.group;
        if (group >= layouts.size()) return {};
        return LayoutIdentifier(layouts[group].trimmed(),
                                group < variants.size() ? variants[group].trimmed() : QString());
    }
};

}  // namespace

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

std::unique_ptr<KeyboardLayout> CreateKeyboardLayout() {
    return std::make_unique<X11KeyboardLayout>();
}
