#pragma once

class QWidget;

// Raises a shown top-level window and gives it the keyboard. When a hidden window's focus
// loss never reached Qt, or came back within Qt's grace period, Qt still counts the window as
// focused and drops the window system's activation of it, leaving no widget to take the keys;
// such a window is made the active one here.
void ActivateShownWindow(QWidget& window);
