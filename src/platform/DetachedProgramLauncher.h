#pragma once

#include "platform/ProgramLauncher.h"

// Starts the program as a detached process (it outlives us), by its absolute path only.
class DetachedProgramLauncher final : public ProgramLauncher {
  public:
    LaunchResult Open(const QString& file, const QString& workingFolder) override;
};
