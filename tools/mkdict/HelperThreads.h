#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads kept for the whole build: the work handed to them is small pieces
// (a few hundred lines), so a thread started for each would cost more than it does.
class HelperThreads {
  public:
    explicit HelperThreads(unsigned count);
    ~HelperThreads();  // after the tasks already posted have run
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;

    // One for each core this process may run on, started at the first call.
    static HelperThreads& Shared();

    unsigned Count() const { return static_cast<unsigned>(m_threads.size()); }
    // Tasks start in the order they are posted.
    void Post(std::function<void()> task);

  private:
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::function<void()>> m_tasks;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

// Counts a group of posted tasks down to none, so their owner can wait for them.
class PendingTasks {
  public:
    PendingTasks() = default;
    PendingTasks(const PendingTasks&) = delete;
    PendingTasks& operator=(const PendingTasks&) = delete;
    ~PendingTasks() { Wait(); }  // what the tasks write outlives them

    void Add(std::size_t count);
    void Done();
    void Wait();

  private:
    std::mutex m_mutex;
    std::condition_variable m_none;
    std::size_t m_pending = 0;
};
