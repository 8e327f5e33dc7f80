#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// What is known of the program behind the focused window.
struct FocusedProgram {
    // Whether its process on this machine could be looked at.
    enum class Process {
        Unknown,     // the window names no process of this machine, or it has ended
        Inspected,   // the fields below come from it
        Unreadable,  // it runs here, but belongs to someone who does not let us look
    };

    // On X11 WM_CLASS: instance, then class; empty when no window has the focus or it names no
    // program.
    QStringList classNames;
    Process process = Process::Unknown;
    // The file name of its executable.
    QString executable;
    // It holds the controlling side of a pseudo-terminal: it runs a terminal, whatever its name.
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
