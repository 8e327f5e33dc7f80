#pragma once

#include <QString>
#include <memory>

#include "hotkey/SavedClipboard.h"
#include "platform/KeySynthesizer.h"
#include "platform/SystemClipboard.h"
#include "widgets/EventPause.h"
#include "widgets/UserMessages.h"

class MainWindowAccess;

// What a capture works with; the defaults are the real window system and dialogs.
struct CaptureServices {
    std::unique_ptr<SystemClipboard> clipboard;
    std::unique_ptr<KeySynthesizer> keys;
    PauseFunction pause;
    MessageFunction showLastError;

    static CaptureServices Default();
};

// Fetches the text selected in the program in front by having it copy, hands it to the main
// window, and leaves the user's clipboard as it was.
class SelectionCapture {
  public:
    SelectionCapture(MainWindowAccess& main, CaptureServices services, QString settingsPath);

    void CaptureSelection();
    void SaveClipboardContents();
    void RestoreClipboardContents();

  private:
    void EmptyClipboard();
    void ReleaseHotkeyKeys();

    MainWindowAccess& m_main;
    CaptureServices m_services;
    QString m_settingsPath;
    SavedClipboard m_savedClipboard;
};
