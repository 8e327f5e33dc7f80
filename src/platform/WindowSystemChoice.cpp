#include <QGuiApplication>

#include "platform/KeyboardLayout.h"
#include "platform/Unsupported.h"
#include "platform/WindowStacking.h"
#include "platform/WindowSystems.h"

namespace {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

std::unique_ptr<WindowStacking> CreateWindowStacking() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return CreateX11WindowStacking();
    if (OnWayland()) {
        return std::make_unique<UnsupportedWindowStacking>(QStringLiteral(
            "This Wayland desktop gives programs no way to keep a window above all others."));
    }
    return std::make_unique<UnsupportedWindowStacking>(
        QStringLiteral("Keeping windows above all others needs the X Window System."));
}

std::unique_ptr<KeyboardLayout> CreateKeyboardLayout() {
    return OnWayland() ? CreateWaylandKeyboardLayout() : CreateX11KeyboardLayout();
}
