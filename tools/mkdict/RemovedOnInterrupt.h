#pragma once

#include <QString>

// While one lives, any signal that would end the process (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGXCPU, ...; not those of a fault)
// first removes the file it names and the engine's journal beside it, then ends
// the process as the signal would: an interrupted build leaves no temporary
// file behind. One at a time.
class RemovedOnInterrupt {
  public:
    explicit RemovedOnInterrupt(const QString& path);
    ~RemovedOnInterrupt();
    RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
    RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;
};
