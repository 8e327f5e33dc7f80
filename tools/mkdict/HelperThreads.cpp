#include "HelperThreads.h"

#include <sched.h>

#include <algorithm>

namespace {

// The cores taskset or a container leaves to this process, not those of the machine.
unsigned UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) {
        return std::max(1u, std::thread::hardware_concurrency());
    }
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
}

}  // namespace

HelperThreads::HelperThreads(unsigned count) {
    for (unsigned i = 0; i < std::max(1u, count); ++i) m_threads.emplace_back([this] { Work(); });
}

HelperThreads::~HelperThreads() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_posted.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

HelperThreads& HelperThreads::Shared() {
    // Past eight, the caller's thread, which takes the results in order, is what limits.
    static HelperThreads shared(std::min(UsableCores(), 8u));
    return shared;
}

void HelperThreads::Post(std::function<void()> task) {
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_posted.notify_one();
}

void HelperThreads::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_posted.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_tasks.empty()) return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }
}

void PendingTasks::Add(std::size_t count) {
    const std::lock_guard lock(m_mutex);
    m_pending += count;
}

void PendingTasks::Done() {
    // Under the lock: once the count is seen at none, the owner may end this object.
    const std::lock_guard lock(m_mutex);
    if (--m_pending == 0) m_none.notify_all();
}

void PendingTasks::Wait() {
    std::unique_lock lock(m_mutex);
    m_none.wait(lock, [this] { return m_pending == 0; });
}
