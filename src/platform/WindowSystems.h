#pragma once

#include <memory>

class KeyboardLayout;
class WindowStacking;

// The implementations of each window system, chosen between by the platform's own factories
// (platform/WindowSystemChoice.cpp) from the display platform the windows use.
std::unique_ptr<WindowStacking> CreateX11WindowStacking();
std::unique_ptr<KeyboardLayout> CreateX11KeyboardLayout();
std::unique_ptr<KeyboardLayout> CreateWaylandKeyboardLayout();
