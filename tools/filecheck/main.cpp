// velta-file-check: the check of a file VELTA is about to read, in a process of its own, since
// a crafted or damaged file can crash the engine or keep it busy: the program that starts it
// kills it after a while and takes its death for an answer.
//   velta-file-check dictionary    the dictionary open as descriptor 3, its password on
//                                  standard input
//   velta-file-check study PATH    the user's file of looked-up words
// It prints its answer and ends with 0; anything else is no answer.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "dictionary/SchemaProbe.h"
#include "history/StudyFileProbe.h"

namespace {

constexpr int kDictionaryDescriptor = 3;

bool ReadAll(int fd, std::string& text) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // A crash here is an answer, not something to dump.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const std::string_view mode = argc > 1 ? argv[1] : "";
    std::string answer;
    try {
        if (mode == "dictionary" && argc == 2) {
            std::string password;
            if (!ReadAll(STDIN_FILENO, password)) return 1;
            answer = ProbeDictionarySchema(kDictionaryDescriptor, password);
        } else if (mode == "study" && argc == 3) {
            answer = ProbeStudyFile(argv[2]);
        } else {
            std::fputs("velta-file-check is started by VELTA's programs, not by hand\n", stderr);
            return 2;
        }
    } catch (...) {
        return 1;
    }
    return WriteAll(STDOUT_FILENO, answer) ? 0 : 1;
}
