#pragma once

#include <functional>

// A fixed pause during which the window system's events (clipboard traffic, timers, paints) are
// handled but the user's input waits in the queue until it ends.
void PauseProcessingEvents(int milliseconds);

using PauseFunction = std::function<void(int milliseconds)>;
