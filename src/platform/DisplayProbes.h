#pragma once

#include <QString>
#include <chrono>

// What an X server at $DISPLAY tells about itself, from a connection of our own.
struct X11Probe {
    bool reachable = false;
    // The server took the connection and said nothing within kX11AnswerLimit.
    bool silent = false;
    bool xwayland = false;          // the server is a Wayland compositor's XWayland
    bool xembedTray = false;        // a notification area owns _NET_SYSTEM_TRAY_Sn
    bool clipboardManager = false;  // a clipboard manager owns CLIPBOARD_MANAGER
};

constexpr std::chrono::seconds kX11AnswerLimit{5};

X11Probe ProbeX11Display();

// True when $DISPLAY names a server that took the connection and said nothing
// within kX11AnswerLimit; false when it answered, refused or is unset.
bool X11DisplayIsSilent();
