#pragma once

#include <QEventLoop>
#include <QThread>
#include <memory>

namespace x11 {

// Runs `job` on a thread of its own and returns its result. Meanwhile the calling thread keeps
// handling its events, so this program's own windows, Qt's clipboard and our clipboard keeper
// go on answering: an owner that is this very program is served, and nothing freezes.
template <typename Job>
auto RunOffThread(Job job) -> decltype(job()) {
    decltype(job()) result{};
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&result, &job] { result = job(); }));
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    return result;
}

}  // namespace x11
