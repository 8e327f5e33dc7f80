/*
 * Forks, runs the work in the child and carries its text back through a pipe. The parent reads
 * until the pipe ends or a limit is passed, kills a child that gave no full answer, and then reaps
 * it. The text counts only if the child also exited with 0.
 */
#include "dictionary/IsolatedCall.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

[[noreturn]] void RunChild(const std::function<std::string()>& work, int out) {
    // A crash here is an answer, not something to report or dump: no handler
    // the parent installed (a sanitizer's, a fuzzer's) runs for it.
    for (const int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(crash, SIG_DFL);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) ::dup2(null, STDERR_FILENO);
    // Stays 1 until the whole text is written, so an exception from work makes the parent drop the
    // answer.
    int status = 1;
    try {
        const std::string text = work();
        const char* p = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            // A pipe may accept only part of the text at a time, hence the loop over what is left.
            const ssize_t n = ::write(out, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ::_exit(1);
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        status = 0;
    } catch (...) {
    }
    // No exit handlers: they belong to the parent's state.
    ::_exit(status);
}

// Reads until the child closes its end; false on a time-out or too much text.
bool ReadAnswer(int in, std::chrono::steady_clock::time_point deadline, std::size_t maxBytes,
                std::string& text) {
    char buffer[4096];
    for (;;) {
        // Worked out anew each round, so the deadline covers the whole answer and interrupted
        // calls don't extend it. Less than a millisecond rounds down to 0 and counts as a
        // time-out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{in, POLLIN, 0};
        const int ready = ::poll(&fd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // The pipe also ends when the child crashes; CallIsolated tells the two apart by the exit
        // status.
        if (n == 0) return true;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) return false;
    }
}

}  // namespace

std::optional<std::string> CallIsolated(const std::function<std::string()>& work,
                                        std::chrono::milliseconds limit, std::size_t maxBytes) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Never returns, so the child cannot run on into the parent's code below.
        RunChild(work, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    // The parent's own write end must be closed by now, or its reads would never see the pipe end.
    std::string text;
    const bool answered =
        ReadAnswer(pipeEnds[0], std::chrono::steady_clock::now() + limit, maxBytes, text);
    ::close(pipeEnds[0]);
    if (!answered) ::kill(child, SIGKILL);
    int status = 0;
    // Needed after a kill too, or the child would remain as a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!answered || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}
