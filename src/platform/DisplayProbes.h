#pragma once

#include <QString>

// What an X server at $DISPLAY tells about itself, from a connection of our own.
struct X11Probe {
    bool reachable = false;
    bool xwayland = false;          // the server is a Wayland compositor's XWayland
    bool xembedTray = false;        // a notification area owns _NET_SYSTEM_TRAY_Sn
    bool clipboardManager = false;  // a clipboard manager owns CLIPBOARD_MANAGER
};

X11Probe ProbeX11Display();
