#pragma once

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/EventWait.h"

namespace x11 {

// A thread of its own that runs jobs one at a time, started with the first. While a job runs
// the calling thread keeps handling its events, so this program's own windows, Qt's clipboard
// and our clipboard keeper go on answering: an owner that is this very program is served, and
// nothing freezes. The thread stays for the next job: starting one costs more than most reads.
class OffThread {
  public:
    OffThread() = default;
    ~OffThread();
    OffThread(const OffThread&) = delete;
    OffThread& operator=(const OffThread&) = delete;

    // Runs `job` there and returns its result.
    template <typename Job>
    auto Run(Job job) -> decltype(job()) {
        decltype(job()) result{};
        QObject told;  // lives on the calling thread, whose waiting pass the news wakes
        bool done = false;
        Post([&] {
            result = job();
            const std::lock_guard lock(m_mutex);
            // Posted before `done` is seen: once the wait sees it, `told` may go, and a
            // deleted object's pending events go with it.
            QMetaObject::invokeMethod(
                &told, [] {}, Qt::QueuedConnection);
            done = true;
        });
        WaitHandlingEvents(kWithoutTimeLimit, UserInput::Handled, [&] { return IsDone(done); });
        return result;
    }

  private:
    void Post(std::function<void()> job);
    bool IsDone(const bool& done);
    void Serve();

    std::mutex m_mutex;
    std::condition_variable m_posted;
    // More than one when a job is run from the events handled while another runs.
    std::deque<std::function<void()>> m_jobs;
    bool m_ending = false;
    std::thread m_thread;
};

}  // namespace x11
