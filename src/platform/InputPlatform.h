#pragma once

#include <memory>

#include "platform/FocusedWindow.h"
#include "platform/HotkeyGrabber.h"
#include "platform/KeySynthesizer.h"
#include "platform/KeyboardState.h"
#include "platform/ProgramLauncher.h"
#include "platform/SelectionSource.h"
#include "platform/SystemClipboard.h"

// The window system's implementations, chosen at run time from the window system the windows
// use (platform/WindowSystemChoice.cpp): on a session none serves, the hotkey and the key
// synthesizer say why and do nothing. Call once the application object exists.
std::unique_ptr<HotkeyGrabber> CreateHotkeyGrabber();
std::unique_ptr<KeySynthesizer> CreateKeySynthesizer();
std::unique_ptr<SystemClipboard> CreateSystemClipboard();
std::unique_ptr<SelectionSource> CreateSelectionSource();
std::unique_ptr<KeyboardState> CreateKeyboardState();
std::unique_ptr<FocusedWindow> CreateFocusedWindow();
std::unique_ptr<ProgramLauncher> CreateProgramLauncher();
