#pragma once

#include <QString>
#include <memory>

class QWidget;

// The always-on-top band of top-level windows. Changes neither position, size
// nor activation.
class WindowStacking {
  public:
    virtual ~WindowStacking() = default;
    // Empty when the window system keeps windows above the others, else why not, for the user.
    virtual QString UnsupportedReason() const = 0;
    // Throws std::runtime_error when the window system offers no such band.
    virtual void SetAbove(QWidget& window, bool above) = 0;
    // What the window system holds for the window now.
    virtual bool IsAbove(QWidget& window) = 0;
};

// The implementation for the window system the program runs on; on one without the band, a
// stand-in that refuses and says why.
std::unique_ptr<WindowStacking> CreateWindowStacking();
