#pragma once

#include <QThread>
#include <memory>

#include "platform/EventWait.h"

namespace x11 {

// Runs `job` on a thread of its own and returns its result. Meanwhile the calling thread keeps
// handling its events, so this program's own windows, Qt's clipboard and our clipboard keeper
// go on answering: an owner that is this very program is served, and nothing freezes.
template <typename Job>
auto RunOffThread(Job job) -> decltype(job()) {
    decltype(job()) result{};
    std::unique_ptr<QThread> thread(QThread::create([&result, &job] { result = job(); }));
    // Told on this thread, whose waiting pass the news wakes.
    bool finished = false;
    QObject told;
    QObject::connect(thread.get(), &QThread::finished, &told, [&finished] { finished = true; });
    thread->start();
    WaitHandlingEvents(kWithoutTimeLimit, UserInput::Handled, [&finished] { return finished; });
    thread->wait();
    return result;
}

}  // namespace x11
