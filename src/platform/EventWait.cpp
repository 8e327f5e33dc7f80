/*
 * Runs the thread's events in short passes until a caller's condition holds or a time limit
 * passes. The clock is passed in as a parameter, and the pause is the same wait with no condition
 * and user input held back.
 */
#include "platform/EventWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace {

class SteadyTicks : public TickSource {
  public:
    std::uint32_t Now() override {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
};

// Wakes a waiting pass often enough that the wait ends on time even when no event comes,
// without spinning a core for the whole wait.
constexpr int kWakeIntervalMs = 5;

}  // namespace

TickSource& SystemTicks() {
    static SteadyTicks ticks;
    return ticks;
}

bool WaitHandlingEvents(unsigned limitMs, UserInput input, const std::function<bool()>& done,
                        TickSource& ticks) {
    QEventLoop::ProcessEventsFlags flags = QEventLoop::WaitForMoreEvents;
    if (input == UserInput::Held) flags |= QEventLoop::ExcludeUserInputEvents;
    // An empty std::function throws when called, so a wait without a condition counts as not done.
    const auto isDone = [&done] { return done && done(); };
    const std::uint32_t start = ticks.Now();
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(kWakeIntervalMs);
    while (!isDone()) {
        // Unsigned subtraction survives the wrap: from 4294967290 to 4 gives 10. Because the
        // condition is asked first, one met right at the limit still returns true.
        if (static_cast<std::uint32_t>(ticks.Now() - start) >= limitMs) return false;
        QCoreApplication::processEvents(flags);
    }
    return true;
}

void PauseHoldingUserInput(int milliseconds) {
    // Without the clamp, -1 would become 4294967295 ms.
    WaitHandlingEvents(static_cast<unsigned>(std::max(milliseconds, 0)), UserInput::Held);
}
