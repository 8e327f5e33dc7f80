/*
 * Turns the arguments into a single action, or into Misuse with a text that names the mistake, and
 * holds the usage and version texts. Parse first recognizes the option, then compares argc with
 * the number of values that option takes.
 */
#include "startup/CommandLine.h"

#include <cstring>

namespace {

CommandLine Misuse(std::string problem) {
    return CommandLine{CommandLine::Action::Misuse, std::move(problem)};
}

}  // namespace

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    // Only the program name was given: the default action is Run.
    if (argc < 2) return {};
    const std::string option = argv[1];
    Action action = Action::Misuse;
    int arguments = 0;
    if (option == "--help") {
        action = Action::Help;
    } else if (option == "--version") {
        action = Action::Version;
    } else if (option == "--diagnose") {
        action = Action::Diagnose;
    } else if (option == "--translate-selection") {
        action = Action::TranslateSelection;
    } else if (option == "--lookup") {
        action = Action::Lookup;
        // The word is only counted here, not returned; the caller has to take it from argv[2].
        arguments = 1;
    } else {
        return Misuse(
            (option.empty() || option[0] != '-' ? "unexpected argument '" : "unknown option '") +
            option + "'");
    }
    // "velta --lookup" has argc 2, below 2 + 1, so the value is missing.
    if (argc < 2 + arguments) return Misuse("option " + option + " needs a value");
    if (argc > 2 + arguments) {
        // The first surplus argument is named: for "--lookup a b" that is argv[3], "b".
        return Misuse(std::string("unexpected argument '") + argv[2 + arguments] + "' after " +
                      option);
    }
    return CommandLine{action, {}};
}

const char* VeltaUsage() {
    return "usage: velta [--translate-selection | --lookup WORD | --diagnose | --help | "
           "--version]\n"
           "Without an option, starts the dictionary's window (one for each user).\n"
           "  --translate-selection  the running VELTA translates the selected text\n"
           "  --lookup WORD          the running VELTA looks WORD up\n"
           "  --diagnose             prints what the desktop session offers VELTA\n"
           "  --help                 prints this text\n"
           "  --version              prints the version\n";
}

std::string VeltaVersionLine() { return std::string("velta ") + VELTA_VERSION + '\n'; }
