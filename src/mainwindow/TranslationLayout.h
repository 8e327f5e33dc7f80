#pragma once

#include <QString>

class QMainWindow;
class QSplitter;
class TranslationPane;

// Where the translation sits. On X11 by default in a window of its own beside the main
// window; on Wayland, which lets no program place its windows, inside the main window: the
// list and the pane side by side, their split remembered (the pane's width in "Layout" /
// "TranslationSplit").
// The setting "Translation in the main window" ("Layout" / "TranslationInMainWindow") asks
// for that on X11 too.
class TranslationLayout {
  public:
    static bool InMainWindow(const QString& settingsPath);
    // Moves the pane beside the window's central widget, in a splitter of its own.
    static QSplitter* Dock(QMainWindow& window, TranslationPane& pane, const QString& settingsPath);
};
