#pragma once

#include <QString>
#include <memory>

#include "platform/FocusedWindow.h"
#include "platform/KeySynthesizer.h"
#include "platform/KeyboardState.h"
#include "platform/SelectionSource.h"
#include "platform/SystemClipboard.h"
#include "widgets/EventPause.h"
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
// the clipboard alone; only when none is published, the copy: the clipboard saved exactly,
// Ctrl+C sent once every key is up and never into a terminal, the clipboard put back.
class SelectionCapture {
  public:
    SelectionCapture(MainWindowAccess& main, CaptureServices services);

    // Returns once done: empty when a text was captured, else why none was (as the window shows
    // it). A call while a capture runs (its waits handle events) is ignored and says so.
    QString CaptureSelection();
    bool IsRunning() const { return m_running; }

  private:
    QString ForeignSelection(QString& why);
    QString CopyFromProgramInFront();
    bool WaitUntilKeysUp();

    MainWindowAccess& m_main;
    CaptureServices m_services;
    bool m_running = false;
};
