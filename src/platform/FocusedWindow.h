#pragma once

#include <QStringList>

// The window of another program that has the keyboard focus.
class FocusedWindow {
  public:
    virtual ~FocusedWindow() = default;
    // Its program's class names (on X11 WM_CLASS: instance, then class); empty when no window
    // has the focus or it names no program.
    virtual QStringList ProgramClass() = 0;
};
