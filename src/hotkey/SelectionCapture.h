#pragma once

#include <QString>
#include <memory>

#include "platform/EventWait.h"
#include "platform/FocusedWindow.h"
#include "platform/KeySynthesizer.h"
#include "platform/KeyboardState.h"
#include "platform/SelectionSource.h"
#include "platform/SystemClipboard.h"
#include "widgets/UserMessages.h"

class MainWindowAccess;

// What a capture works with; the defaults are the real window system and dialogs.
struct CaptureServices {
    std::unique_ptr<SelectionSource> selection;
    std::unique_ptr<SystemClipboard> clipboard;
    std::unique_ptr<KeySynthesizer> keys;
    std::unique_ptr<KeyboardState> keyboard;
    std::unique_ptr<FocusedWindow> focused;
    PauseFunction pause;
    MessageFunction showLastError;

    static CaptureServices Default();
};

// Brings the text selected where the user works into the main window's box, without harming
// the program it comes from. In this order: this program's own focused control's selection;
// else the selection the program in front publishes (PRIMARY), which needs no key and leaves
// the clipboard alone; only when none is published, and only when the user has allowed it,
// the copy: the clipboard saved exactly, Ctrl+C sent once every key is up, the clipboard put
// back. The copy is never risked into a terminal or a program whose Ctrl+C is not Copy, while
// another program has taken Ctrl+C, or while the clipboard holds a secret or cannot be saved
// whole. When nothing arrives the user is told why.
class SelectionCapture {
  public:
    SelectionCapture(MainWindowAccess& main, CaptureServices services);

    // Returns once done: empty when a text was captured, else why none was (as the window shows
    // it). A call while a capture runs (its waits handle events) is ignored and says so.
    QString CaptureSelection();

    // Off at first: without it a press with nothing published captures nothing.
    void AllowCopyPath(bool allowed) { m_copyPathAllowed = allowed; }

  private:
    // The text, or why there is none.
    struct Captured {
        QString text;
        QString why;
        // The clipboard was a password manager's secret: nothing of it is kept.
        bool secret = false;
    };
    enum class KeysUp { Up, StillHeld, Unknown };

    Captured ForeignSelection();
    Captured CopyFromProgramInFront();
    KeysUp WaitUntilKeysUp();

    MainWindowAccess& m_main;
    CaptureServices m_services;
    bool m_running = false;
    bool m_copyPathAllowed = false;
};
