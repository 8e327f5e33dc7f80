#pragma once

#include <cstdint>
#include <functional>
#include <limits>

// Milliseconds since some fixed moment, as an unsigned 32-bit count that wraps around.
class TickSource {
  public:
    virtual ~TickSource() = default;
    virtual std::uint32_t Now() = 0;
};

// The system's monotonic clock, truncated to 32 bits.
TickSource& SystemTicks();

// Whether the user's input (keys, clicks) is handled during a wait or stays queued until the
// wait ends. The rule: a wait holds it when what comes after the wait acts on the keyboard
// (the capture's pauses while the hotkey's keys are let go and its keys are synthesized),
// since a key handled meanwhile would go to this program's window. Every other wait handles
// it, so the windows keep answering: a hotkey pressed while a bus call waits captures at once,
// inside the wait, and one pressed during a capture's other waits is refused (a capture never
// starts inside another).
enum class UserInput { Handled, Held };

inline constexpr unsigned kWithoutTimeLimit = std::numeric_limits<unsigned>::max();

// The program's one way to wait while the thread's events run: returns once `done` says so
// (asked before each pass of events) or once `limitMs` milliseconds have passed by `ticks`,
// whichever comes first; true when done. Elapsed time is taken modulo 2^32, so a count that
// wraps during the wait changes nothing. Without `done`, a pause of `limitMs`.
bool WaitHandlingEvents(unsigned limitMs, UserInput input, const std::function<bool()>& done = {},
                        TickSource& ticks = SystemTicks());

// The capture's fixed pause: the window system's events (clipboard traffic, timers, paints)
// are handled, the user's input waits.
void PauseHoldingUserInput(int milliseconds);

using PauseFunction = std::function<void(int milliseconds)>;
