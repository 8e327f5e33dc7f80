#pragma once

#include <QString>

// The window system a session's windows use, decided in one place
// (platform/WindowSystemChoice.cpp) for every factory, the Hot Key tab and --diagnose.
enum class WindowSystem {
    X11,      // Qt's "xcb" platform: natively or through XWayland
    Wayland,  // Qt's "wayland" platforms
    Other,    // offscreen, minimal, none: no window system to serve
};

// The window system behind a Qt display platform name.
WindowSystem WindowSystemOf(const QString& platformName);
// The one the application's windows use; call once the application object exists.
WindowSystem CurrentWindowSystem();
