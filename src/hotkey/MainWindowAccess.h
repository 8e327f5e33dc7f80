#pragma once

#include <QString>

#include "dictionary/Languages.h"

class QLineEdit;

// What the hotkey side (the Settings window and the capture) needs of the main
// window, so that it can be built and tested without it.
class MainWindowAccess {
  public:
    virtual ~MainWindowAccess() = default;
    // The input box.
    virtual QLineEdit* Edit() = 0;
    // Shows and restores the main window (also from the notification area) and
    // brings it to the front with the keyboard focus.
    virtual void BringToFront() = 0;
    // Requests word-form resolution of the box's text (arms the one-shot resolve timer).
    virtual void ArmWordResolution() = 0;
    // The main window's side of the spelling "Set": takes the new spelling and
    // rebuilds the word list as that Set does.
    virtual void ApplySpellingVariant(Spelling spelling) = 0;
};
