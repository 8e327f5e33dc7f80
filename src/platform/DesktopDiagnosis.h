#pragma once

#include <QString>
#include <QStringList>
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
    bool xembedTray = false;
    bool x11ClipboardManager = false;

    bool sessionBus = false;
    uint portalVersion = 0;  // of org.freedesktop.portal.GlobalShortcuts; 0 when none answers
    QString portalProblem;   // why the portal is not used, when it answered with an error
    // In the running program: the route its hotkey takes, which says more than the portal's
    // presence.
    std::optional<HotkeyRoute> route;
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

// `velta --diagnose`: probes and prints the lines on standard output. Needs a
// QCoreApplication; returns the exit code, 0.
int PrintDesktopDiagnosis();
