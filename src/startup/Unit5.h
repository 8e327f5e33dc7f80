#pragma once

#include <functional>

class TickSource;

// The bootstrap window Form5. It is never seen and needs no window of its own
// here: its creation only starts the splash, whose creation in turn makes the
// main window, and is then over.
class TForm5 {
  public:
    explicit TForm5(std::function<void()> createMainWindow, TickSource* ticks = nullptr);
};
