#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QStringList>
#include <cstdint>

#include "platform/FocusedWindow.h"

// The focused window's program: the window with the input focus or the nearest of its
// ancestors that names its program (WM_CLASS), else the window manager's active window; its
// process from _NET_WM_PID when WM_CLIENT_MACHINE is this machine.
class X11FocusedWindow final : public FocusedWindow {
  public:
    explicit X11FocusedWindow(xcb_connection_t* connection);
    FocusedProgram Program() override;

  private:
    xcb_atom_t Atom(const char* name);
    QByteArray Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                        std::uint8_t format);
    QStringList ClassOf(xcb_window_t window);
    // The window's process on this machine; 0 when it names none here.
    std::int64_t LocalProcess(xcb_window_t window);
    xcb_window_t Parent(xcb_window_t window);
    xcb_window_t ActiveWindow();

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_activeWindow;
    xcb_atom_t m_processId;
};
