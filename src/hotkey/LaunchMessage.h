#pragma once

#include <QString>

#include "platform/ProgramLauncher.h"

// What the user is told after trying to start the program file `fullPath`; empty when nothing.
QString LaunchMessage(LaunchResult result, const QString& fullPath);
