#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "platform/HotkeyGrabber.h"

// What the desktop session offers VELTA: the facts behind `velta --diagnose` and the Hot Key
// tab's account. Most "the hotkey does nothing" reports are answered by these.
struct DesktopFacts {
    QString sessionType;  // $XDG_SESSION_TYPE
    QString desktop;      // $XDG_CURRENT_DESKTOP
    // The display platform VELTA's windows use: "xcb", "wayland", ... ; empty when none.
    QString platform;

    QString waylandDisplay;  // empty when no compositor answers
    bool dataControl = false;
    bool wlPasteInstalled = false;

    QString x11Display;      // empty when no X server answers
    bool x11Silent = false;  // $DISPLAY took the connection and said nothing
    bool xwayland = false;
    bool waylandPlugin = false;  // Qt's Wayland platform (Debian's qt6-wayland) is installed
    bool xembedTray = false;
    bool x11ClipboardManager = false;

    bool sessionBus = false;
    uint portalVersion = 0;  // of org.freedesktop.portal.GlobalShortcuts; 0 when none answers
    QString portalProblem;   // why the portal is not used, when it answered with an error
    // In the running program: the route its hotkey takes, which says more than the portal's
    // presence.
    std::optional<HotkeyRoute> route;
    QString routeSource;  // where the route was learnt, for the user; empty: the program itself
    bool statusNotifierHost = false;
    bool busClipboardManager = false;
};

// Looks at the environment, the display servers and the session bus. `platform` is the one
// the windows use; empty decides it as Qt would from the environment. Given the running
// program's hotkey route, the portal is not asked.
DesktopFacts ProbeDesktop(const QString& platform, std::optional<HotkeyRoute> route = {});

// One line each: session type, display server, hotkey path, selection path, notification
// area, clipboard manager.
QStringList DiagnosisLines(const DesktopFacts& facts);

// The running program's route and display platform as its bus property HotkeyRoute carries
// them, and back; nullopt for a map that names no route.
QVariantMap HotkeyRouteAsMap(const HotkeyRoute& route, const QString& platform);
std::optional<HotkeyRoute> HotkeyRouteFromMap(const QVariantMap& map);

// `velta --diagnose`: probes and prints the lines on standard output. The hotkey's route is the
// running program's (asked on the bus); when none runs, the portal is tried with a session of
// its own that binds nothing. Needs a QCoreApplication; returns the exit code, 0.
int PrintDesktopDiagnosis();
