#pragma once

#include <string>

// What velta's command line asks for. Options are checked before anything else runs, so that
// --help, --version and a mistake get their answer whether or not VELTA runs.
struct CommandLine {
    enum class Action { Run, Help, Version, Diagnose, TranslateSelection, Lookup, Misuse };

    Action action = Action::Run;
    // Misuse: what is wrong, for the line before the usage.
    std::string problem;

    static CommandLine Parse(int argc, const char* const* argv);
};

// The usage text, its first line beginning "usage:".
const char* VeltaUsage();
// "velta" and the version, on one line.
std::string VeltaVersionLine();
