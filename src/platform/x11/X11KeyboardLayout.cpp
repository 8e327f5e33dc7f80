/*
 * Names the keyboard layout in use by combining two answers from the X server: the number of the
 * active group, and the comma-separated layout and variant lists of the XKB rules. The group
 * indexes both lists, and an empty string is returned when a step fails.
 */
#include <QGuiApplication>
#include <QStringList>
#include <cstdlib>

#include "platform/KeyboardLayout.h"
#include "platform/WindowSystems.h"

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
        // The strings were allocated by the X library and have been copied into the lists above;
        // free() accepts the null ones.
        std::free(rulesFile);
        std::free(names.model);
        std::free(names.layout);
        std::free(names.variant);
        std::free(names.options);

        const qsizetype group = state.group;
        // With layouts "us,ro", group 1 is "ro" and group 2 has no name. The variant list may be
        // shorter, which counts as no variant.
        if (group >= layouts.size()) return {};
        return LayoutIdentifier(layouts[group].trimmed(),
                                group < variants.size() ? variants[group].trimmed() : QString());
    }
};

}  // namespace

std::unique_ptr<KeyboardLayout> CreateX11KeyboardLayout() {
    return std::make_unique<X11KeyboardLayout>();
}
