#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// What is known of the program behind the focused window.
struct FocusedProgram {
    // On X11 WM_CLASS: instance, then class; empty when no window has the focus or it names no
    // program.
    QStringList classNames;
    // From its process on this machine, when that is known and ours to look at: the file name
    // of its executable, and whether it holds the controlling side of a pseudo-terminal (it
    // runs a terminal, whatever its name).
    QString executable;
    bool drivesTerminal = false;
    // The focused window, as the window system names it; 0 when there is none.
    std::uint64_t window = 0;
};

// The window of another program that has the keyboard focus.
class FocusedWindow {
  public:
    virtual ~FocusedWindow() = default;
    virtual FocusedProgram Program() = 0;
};
