#pragma once

#include <QString>

enum class LaunchResult {
    Started,
    OutOfResources,
    FileNotFound,
    OutOfMemory,
    InvalidProgram,
    SharingViolation,
    Failed,
};

// Starts a program file, detached, without arguments.
class ProgramLauncher {
  public:
    virtual ~ProgramLauncher() = default;

    // `file` must be an absolute path: it is never looked up on a search path.
    virtual LaunchResult Open(const QString& file, const QString& workingFolder) = 0;
};
