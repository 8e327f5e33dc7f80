#include "widgets/EventPause.h"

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

// Wakes a waiting pass often enough that the pause ends on time even when no event comes,
// without spinning a core for the whole pause.
constexpr int kWakeIntervalMs = 5;

}  // namespace

TickSource& SystemTicks() {
    static SteadyTicks ticks;
    return ticks;
}

void PauseHandlingEvents(unsigned ms, UserInput input, TickSource& ticks) {
    QEventLoop::ProcessEventsFlags flags = QEventLoop::WaitForMoreEvents;
    if (input == UserInput::Held) flags |= QEventLoop::ExcludeUserInputEvents;
    const std::uint32_t start = ticks.Now();
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(kWakeIntervalMs);
    while (static_cast<std::uint32_t>(ticks.Now() - start) < ms) {
        QCoreApplication::processEvents(flags);
    }
}

void PauseHoldingUserInput(int milliseconds) {
    PauseHandlingEvents(static_cast<unsigned>(std::max(milliseconds, 0)), UserInput::Held);
}
