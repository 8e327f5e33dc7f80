#pragma once

#include <QString>

#include "dictionary/Languages.h"

// What the hotkey side (the Settings window and the capture) needs of the main
// window, so that it can be built and tested without it.
class MainWindowAccess {
  public:
    virtual ~MainWindowAccess() = default;
    // The capture's result: brings the window to the front (also from the notification area)
    // with the keyboard focus; a text that is not empty goes into the input box and is
    // resolved to an entry, an empty one changes nothing.
    virtual void ShowCapturedText(const QString& text) = 0;
    // Comes right before a capture's ShowCapturedText: whether the clipboard the text came
    // from was marked secret by a password manager.
    virtual void NoteCapture(bool secretClipboard) { static_cast<void>(secretClipboard); }
    // A capture that got nothing: the window comes forward as for an empty text, and says why
    // ("Nothing selected") on the line above the translation.
    virtual void ShowNothingCaptured(const QString& why) = 0;
    // The main window's side of the spelling "Set": takes the new spelling and
    // rebuilds the word list as that Set does.
    virtual void ApplySpellingVariant(Spelling spelling) = 0;
};
