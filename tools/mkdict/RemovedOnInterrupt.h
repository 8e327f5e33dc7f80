#pragma once

#include <QString>

// While one lives, SIGINT, SIGTERM or SIGHUP first remove the file it names and
// the engine's journal beside it, then end the process as the signal would: an
// interrupted build leaves no temporary file behind. One at a time.
class RemovedOnInterrupt {
  public:
    explicit RemovedOnInterrupt(const QString& path);
    ~RemovedOnInterrupt();
    RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
    RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;
};
