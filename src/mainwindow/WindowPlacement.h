#pragma once

#include <QMargins>
#include <QRect>

// Where the windows go on the screens at hand. Rectangles are outer ones, the window
// manager's frame included.
namespace WindowPlacement {

// Wide enough for a typical entry's lines.
inline constexpr int kPaneWidth = 360;

// The pane beside the main window, as tall as it and kPaneWidth wide inside its frame: to
// the right when the screen has room, else to the left, else below; on the screen always.
QRect PaneBeside(const QRect& mainFrame, const QMargins& paneFrame, const QRect& screen);

// The frame moved, and shrunk when larger, to lie wholly on the screen.
QRect OntoScreen(const QRect& frame, const QRect& screen);

// The available area of the screen that holds most of the frame, else of the primary
// screen (a window saved on a monitor that is gone).
QRect ScreenFor(const QRect& frame);

}  // namespace WindowPlacement
