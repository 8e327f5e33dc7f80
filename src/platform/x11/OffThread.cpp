#include "platform/x11/OffThread.h"

namespace x11 {

OffThread::~OffThread() {
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_posted.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void OffThread::Post(std::function<void()> job) {
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable()) m_thread = std::thread([this] { Serve(); });
    }
    m_posted.notify_one();
}

bool OffThread::IsDone(const bool& done) {
    const std::lock_guard lock(m_mutex);
    return done;
}

void OffThread::Serve() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_posted.wait(lock, [this] { return m_ending || !m_jobs.empty(); });
            if (m_ending) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

}  // namespace x11
