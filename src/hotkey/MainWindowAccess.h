#pragma once

#include <QString>

// What the hotkey side (the Settings window and the capture) needs of the main
// window, so that it can be built and tested without it.
class MainWindowAccess {
  public:
    virtual ~MainWindowAccess() = default;
    // The capture's result: puts the text into the input box, brings the window to the
    // front (also from the notification area) with the keyboard focus, and has the text
    // resolved to an entry.
    virtual void ShowCapturedText(const QString& text) = 0;
    // The main window's side of the spelling "Set": takes the new spelling
    // suffix ("", "a" or "d") and rebuilds the word list as that Set does.
    virtual void ApplySpellingVariant(const QString& dia) = 0;
};
