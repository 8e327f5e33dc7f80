#pragma once

#include <memory>

class FocusedWindow;
class HotkeyGrabber;
class KeySynthesizer;
class KeyboardLayout;
class KeyboardState;
class SelectionSource;
class SystemClipboard;
class WindowStacking;

// The implementations of each window system, chosen between by the platform's own factories
// (platform/WindowSystemChoice.cpp) from the window system the windows use.
std::unique_ptr<WindowStacking> CreateX11WindowStacking();
std::unique_ptr<KeyboardLayout> CreateX11KeyboardLayout();
std::unique_ptr<KeyboardLayout> CreateWaylandKeyboardLayout();

// X11 (x11/X11InputPlatform.cpp): those on Qt's own connection are null without one.
bool HasX11Connection();
std::unique_ptr<HotkeyGrabber> CreateX11HotkeyGrabber();
std::unique_ptr<KeySynthesizer> CreateX11KeySynthesizer();
std::unique_ptr<KeyboardState> CreateX11KeyboardState();
std::unique_ptr<FocusedWindow> CreateX11FocusedWindow();
std::unique_ptr<SystemClipboard> CreateX11Clipboard();
std::unique_ptr<SelectionSource> CreateX11SelectionSource();
