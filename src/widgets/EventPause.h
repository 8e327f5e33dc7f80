#pragma once

#include <cstdint>
#include <functional>

// Milliseconds since some fixed moment, as an unsigned 32-bit count that wraps around.
class TickSource {
  public:
    virtual ~TickSource() = default;
    virtual std::uint32_t Now() = 0;
};

// The system's monotonic clock, truncated to 32 bits.
TickSource& SystemTicks();

// Whether the user's input is handled during a pause or waits in the queue until it ends.
enum class UserInput { Handled, Held };

// Returns once `ms` milliseconds have passed by `ticks`, handling the thread's events meanwhile.
// Elapsed time is taken modulo 2^32, so a count that wraps during the pause changes nothing.
void PauseHandlingEvents(unsigned ms, UserInput input, TickSource& ticks = SystemTicks());

// The hotkey side's fixed pause: the window system's events (clipboard traffic, timers,
// paints) are handled, the user's input waits.
void PauseHoldingUserInput(int milliseconds);

using PauseFunction = std::function<void(int milliseconds)>;
