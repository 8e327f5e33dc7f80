#pragma once

#include <memory>

class QWidget;

// The always-on-top band of top-level windows. Changes neither position, size
// nor activation.
class WindowStacking {
  public:
    virtual ~WindowStacking() = default;
    // Throws std::runtime_error when the window system offers no such band.
    virtual void SetAbove(QWidget& window, bool above) = 0;
    // What the window system holds for the window now.
    virtual bool IsAbove(QWidget& window) = 0;
};

// The implementation for the window system the program runs on.
std::unique_ptr<WindowStacking> CreateWindowStacking();
