#pragma once

#include <optional>

// The physical state of the keyboard, whoever has the focus.
class KeyboardState {
  public:
    virtual ~KeyboardState() = default;
    // Whether any key at all is held down now; nullopt when the state cannot be read here.
    virtual std::optional<bool> AnyKeyDown() = 0;
};
