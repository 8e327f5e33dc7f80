/*
 * Maps the name of Qt's display platform to one of three window systems and from that picks the
 * implementation each platform factory returns. Nothing is cached: each factory asks
 * CurrentWindowSystem() again, so the application object must exist before the first call. The
 * input factories take the X11 implementation only when Qt's X connection is there as well. Their
 * last branch returns an Unsupported object instead of null, which keeps callers free of null
 * checks on that path.
 */
#include <QGuiApplication>

#include "platform/InputPlatform.h"
#include "platform/KeyboardLayout.h"
#include "platform/Unsupported.h"
#include "platform/WindowStacking.h"
#include "platform/WindowSystem.h"
#include "platform/WindowSystems.h"
#include "platform/portal/PortalHotkeyGrabber.h"
#include "platform/wayland/WlPastePrimarySelection.h"

// The X11 name must match whole, while Wayland goes by prefix, so "wayland" and "wayland-egl" both
// count. An empty or unknown name gives Other.
WindowSystem WindowSystemOf(const QString& platformName) {
    if (platformName == QLatin1String("xcb")) return WindowSystem::X11;
    if (platformName.startsWith(QLatin1String("wayland"))) return WindowSystem::Wayland;
    return WindowSystem::Other;
}

WindowSystem CurrentWindowSystem() { return WindowSystemOf(QGuiApplication::platformName()); }

namespace {

// Why this session gets no hotkey grab and no synthesized keys.
QString WhyNoX11Input() {
    switch (CurrentWindowSystem()) {
        case WindowSystem::X11:
            // The factories try OnX11Connection() before asking for a reason, so an X11 session
            // gets here only when its connection is missing.
            return QStringLiteral("The connection to the X server is not available.");
        case WindowSystem::Wayland:
            return QStringLiteral(
                "Wayland lets no program send keys to another: the selection is read without "
                "them.");
        case WindowSystem::Other:
            break;
    }
    return QStringLiteral(
               "The system-wide hotkey needs an X11 session; this one uses the \"%1\" display "
               "platform, so VELTA runs without a hotkey.")
        .arg(QGuiApplication::platformName());
}

// X11 input: the X11 implementation on an X session with Qt's connection, else the fallback.
bool OnX11Connection() { return CurrentWindowSystem() == WindowSystem::X11 && HasX11Connection(); }

}  // namespace

std::unique_ptr<WindowStacking> CreateWindowStacking() {
    switch (CurrentWindowSystem()) {
        case WindowSystem::X11:
            return CreateX11WindowStacking();
        case WindowSystem::Wayland:
            return std::make_unique<UnsupportedWindowStacking>(QStringLiteral(
                "This Wayland desktop gives programs no way to keep a window above all others."));
        case WindowSystem::Other:
            break;
    }
    return std::make_unique<UnsupportedWindowStacking>(
        QStringLiteral("Keeping windows above all others needs the X Window System."));
}

std::unique_ptr<KeyboardLayout> CreateKeyboardLayout() {
    // Whatever is not Wayland takes the X11 layout, the offscreen platform included.
    return CurrentWindowSystem() == WindowSystem::Wayland ? CreateWaylandKeyboardLayout()
                                                          : CreateX11KeyboardLayout();
}

std::unique_ptr<HotkeyGrabber> CreateHotkeyGrabber() {
    if (OnX11Connection()) return CreateX11HotkeyGrabber();
    // On Wayland the desktop owns the keys: its portal, else a key bound in its settings.
    if (CurrentWindowSystem() == WindowSystem::Wayland) {
        // Constructing it asks the desktop nothing; Register() does, and a missing portal then
        // shows in Route().
        return std::make_unique<PortalHotkeyGrabber>();
    }
    // Wayland has returned above, so the reason given here is the missing X connection or the
    // unsupported display platform.
    return std::make_unique<UnsupportedHotkeyGrabber>(WhyNoX11Input());
}

std::unique_ptr<KeySynthesizer> CreateKeySynthesizer() {
    if (OnX11Connection()) return CreateX11KeySynthesizer();
    // Wayland has no branch of its own here, so it gets the reason written for it in
    // WhyNoX11Input().
    return std::make_unique<UnsupportedKeySynthesizer>(WhyNoX11Input());
}

std::unique_ptr<SystemClipboard> CreateSystemClipboard() {
    if (OnX11Connection()) return CreateX11Clipboard();
    return std::make_unique<UnsupportedClipboard>();
}

std::unique_ptr<SelectionSource> CreateSelectionSource() {
    if (OnX11Connection()) return CreateX11SelectionSource();
    if (CurrentWindowSystem() == WindowSystem::Wayland) {
        return std::make_unique<WlPastePrimarySelection>();
    }
    return std::make_unique<UnsupportedSelectionSource>();
}

std::unique_ptr<KeyboardState> CreateKeyboardState() {
    if (OnX11Connection()) return CreateX11KeyboardState();
    return std::make_unique<UnsupportedKeyboardState>();
}

std::unique_ptr<FocusedWindow> CreateFocusedWindow() {
    if (OnX11Connection()) return CreateX11FocusedWindow();
    return std::make_unique<UnsupportedFocusedWindow>();
}
