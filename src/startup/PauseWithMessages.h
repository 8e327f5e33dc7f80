#pragma once

#include <cstdint>

// Milliseconds since some fixed moment, as an unsigned 32-bit count that wraps around.
class TickSource {
  public:
    virtual ~TickSource() = default;
    virtual std::uint32_t Now() = 0;
};

// The system's monotonic clock, truncated to 32 bits.
TickSource& SystemTicks();

// Returns once `ms` milliseconds have passed by `ticks`, handling the thread's events meanwhile.
// Elapsed time is taken modulo 2^32, so a count that wraps during the pause changes nothing.
void PauseWithMessages(unsigned ms, TickSource& ticks);
