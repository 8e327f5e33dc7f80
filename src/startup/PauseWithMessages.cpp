#include "startup/PauseWithMessages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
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

void PauseWithMessages(unsigned ms, TickSource& ticks) {
    const std::uint32_t start = ticks.Now();
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(kWakeIntervalMs);
    while (static_cast<std::uint32_t>(ticks.Now() - start) < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
