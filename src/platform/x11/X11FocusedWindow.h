#pragma once

#include <xcb/xcb.h>

#include <QStringList>

#include "platform/FocusedWindow.h"

// The focused window's WM_CLASS: the window with the input focus or the nearest of its
// ancestors that names its program, else the window manager's active window.
class X11FocusedWindow final : public FocusedWindow {
  public:
    explicit X11FocusedWindow(xcb_connection_t* connection);
    QStringList ProgramClass() override;

  private:
    QStringList ClassOf(xcb_window_t window);
    xcb_window_t Parent(xcb_window_t window);
    xcb_window_t ActiveWindow();

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_activeWindow;
};
