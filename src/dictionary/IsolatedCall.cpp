/*
 * Runs a program in a child process and collects its output under a time and a size limit.
 * CallIsolated connects a socket pair to the child's input and a pipe to its output, spawns it,
 * lets Exchange move the data and EndOf reap the process. One deadline covers both the exchange
 * and the wait for the end, and an answer is returned only if the child also exits with status 0.
 * FileCheckProgram separately finds the checker to run.
 */
#include "dictionary/IsolatedCall.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "dictionary/DatabaseError.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kFileCheckName[] = "velta-file-check";
// Descriptors handed to the child are moved at least this high first, so that
// none of them is already one of the numbers it gets (0, 1, 2, 3).
constexpr int kFirstFreeDescriptor = 10;

// Owns one descriptor, with -1 for none. Close() may come early; the destructor then does nothing.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    void Close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

  private:
    int m_fd = -1;
};

// Returns a duplicate and leaves the original open for its owner to close. Without it, an output
// pipe that happened to be descriptor 0 would be overwritten when the child's input is put there.
int Raised(int fd) { return fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, kFirstFreeDescriptor); }

// Ties the destroy calls to scope, so every early return releases both objects.
class SpawnSetup {
  public:
    SpawnSetup() {
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        ::posix_spawn_file_actions_destroy(&actions);
        ::posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

// The child starts with every signal at its default and none blocked: what
// the caller ignores or blocks (a crash included) is no business of the child's.
bool Prepare(SpawnSetup& setup, int input, int output, int passed) {
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    // The signal settings take effect only through the flags set with them. The copies made by
    // dup2 lose close-on-exec, so they stay open in the child while the originals close.
    bool ok = ::posix_spawnattr_setsigdefault(&setup.attributes, &all) == 0 &&
              ::posix_spawnattr_setsigmask(&setup.attributes, &none) == 0 &&
              ::posix_spawnattr_setflags(&setup.attributes,
                                         POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0 &&
              ::posix_spawn_file_actions_adddup2(&setup.actions, input, STDIN_FILENO) == 0 &&
              ::posix_spawn_file_actions_adddup2(&setup.actions, output, STDOUT_FILENO) == 0 &&
              ::posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null",
                                                 O_WRONLY, 0) == 0;
    if (ok && passed >= 0) ok = ::posix_spawn_file_actions_adddup2(&setup.actions, passed, 3) == 0;
    return ok;
}

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Part of a millisecond counts as none: 0.9 ms left gives 0, which Exchange takes as a
    // time-out. The result is never negative, which poll would read as waiting forever.
    return left.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), INT_MAX));
}

// Feeds the child its input and reads its answer until it closes its end;
// false on a time-out or too much text.
bool Exchange(Descriptor& input, std::string_view text, Descriptor& output,
              Clock::time_point deadline, std::size_t maxBytes, std::string& answer) {
    char buffer[4096];
    // Both directions share one loop: if all the input were sent first, a child blocked on a full
    // output pipe would stop reading and neither side could go on.
    for (;;) {
        // Closing our end is how the child sees the end of its input; with empty input this
        // happens on the first pass.
        if (input.Valid() && text.empty()) input.Close();
        pollfd fds[2] = {{output.Get(), POLLIN, 0}, {input.Get(), POLLOUT, 0}};
        const int waiting = MillisecondsLeft(deadline);
        if (waiting == 0) return false;
        const int ready = ::poll(fds, input.Valid() ? 2 : 1, waiting);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        if (input.Valid() && fds[1].revents != 0) {
            // Writable means room for some bytes, not for all of text, so the send must not block
            // past the deadline. MSG_NOSIGNAL turns a vanished reader into an error instead of a
            // SIGPIPE that could end the caller.
            const ssize_t n =
                ::send(input.Get(), text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                text.remove_prefix(static_cast<std::size_t>(n));
            } else if (errno != EINTR && errno != EAGAIN) {
                // The child stopped reading: what it answers says what happened.
                input.Close();
            }
        }
        // A closed pipe also sets revents, as a hang-up, so the read below gets to return 0.
        if (fds[0].revents == 0) continue;
        const ssize_t n = ::read(output.Get(), buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        answer.append(buffer, static_cast<std::size_t>(n));
        // Exactly maxBytes is still accepted. The check follows the append, so answer can briefly
        // exceed the limit by up to one buffer.
        if (answer.size() > maxBytes) return false;
    }
}

// The child's status once it has ended, waiting no later than deadline; a
// child still there then is killed.
int EndOf(pid_t child, bool answered, Clock::time_point deadline) {
    int status = 0;
    auto pause = std::chrono::microseconds(50);
    // Closing its output does not mean the child has exited, so it is polled with naps that double
    // from 50 microseconds up to 5 milliseconds. Without an answer the loop is skipped and the
    // child killed at once.
    while (answered) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) return status;
        if (ended < 0 && errno != EINTR) return -1;
        if (Clock::now() >= deadline) break;
        const timespec nap{0, static_cast<long>(pause.count() * 1000)};
        ::nanosleep(&nap, nullptr);
        pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
    ::kill(child, SIGKILL);
    // The killed child must still be waited for, or it would remain as a zombie.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return -1;
}

bool IsProgram(const std::string& path) {
    struct stat status {};
    // A folder can pass the execute test too, hence the check for a regular file.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string FolderOfThisProgram() {
    char path[PATH_MAX];
    if (!::realpath("/proc/self/exe", path)) return {};
    std::string folder(path);
    folder.resize(folder.rfind('/'));
    return folder;
}

// The character after the prefix must be a slash: "/build/tests" lies within "/build", "/build2"
// does not.
bool IsWithin(const std::string& folder, std::string_view parent) {
    return folder.starts_with(parent) &&
           (folder.size() == parent.size() || folder[parent.size()] == '/');
}

}  // namespace

std::optional<std::string> CallIsolated(const std::string& program,
                                        const std::vector<std::string>& arguments,
                                        std::string_view input, int passedFd,
                                        std::chrono::milliseconds limit, std::size_t maxBytes) {
    const Clock::time_point deadline = Clock::now() + limit;
    int inputEnds[2];
    int outputEnds[2];
    // The input is a socket pair because Exchange uses send(), which does not work on a pipe.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inputEnds) != 0) return std::nullopt;
    Descriptor ourInput(inputEnds[0]);
    Descriptor theirInput(Raised(inputEnds[1]));
    ::close(inputEnds[1]);
    if (::pipe2(outputEnds, O_CLOEXEC) != 0) return std::nullopt;
    Descriptor ourOutput(outputEnds[0]);
    Descriptor theirOutput(Raised(outputEnds[1]));
    ::close(outputEnds[1]);
    Descriptor passed(Raised(passedFd));
    // An invalid passed is an error only if the caller asked for a descriptor to be handed over.
    if (!theirInput.Valid() || !theirOutput.Valid() || (passedFd >= 0 && !passed.Valid())) {
        return std::nullopt;
    }
    SpawnSetup setup;
    if (!Prepare(setup, theirInput.Get(), theirOutput.Get(), passed.Get())) return std::nullopt;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    if (::posix_spawn(&child, program.c_str(), &setup.actions, &setup.attributes, argv.data(),
                      environ) != 0) {
        return std::nullopt;
    }
    // While our copy of the output's write end stayed open, the read in Exchange would never see
    // the end of the answer.
    theirInput.Close();
    theirOutput.Close();
    passed.Close();
    std::string answer;
    const bool answered = Exchange(ourInput, input, ourOutput, deadline, maxBytes, answer);
    // A child that closed its output but still reads its input gets end of file here and can
    // finish before EndOf gives up on it.
    ourInput.Close();
    ourOutput.Close();
    const int status = EndOf(child, answered, deadline);
    // The exit code has meaning only after a normal exit, so death by a signal is ruled out first.
    // Text already received is dropped on failure.
    if (!answered || status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return answer;
}

// The search runs once per process and its result is kept, even an empty one: a checker installed
// later is found only after a restart.
const std::string& FileCheckProgram() {
    // Beside the program (velta, and every program of the build folder's top),
    // in the program folder as seen from the folder of the installed tools,
    // and, for a program of a build folder, at that folder's top.
    static const std::string program = [] {
        const std::string folder = FolderOfThisProgram();
        if (folder.empty()) return std::string();
        std::vector<std::string> places{
            folder + '/' + kFileCheckName,
            folder + "/" VELTA_PROGRAM_DIR_FROM_BIN "/" + kFileCheckName};
        if (IsWithin(folder, VELTA_BUILD_FOLDER)) {
            places.push_back(std::string(VELTA_BUILD_FOLDER) + '/' + kFileCheckName);
        }
        // The first match wins, so a checker beside the running program comes before the others.
        for (const std::string& place : places) {
            if (IsProgram(place)) return place;
        }
        return std::string();
    }();
    if (program.empty()) {
        throw DatabaseError(std::string(kFileCheckName) +
                            ", which checks a file before VELTA reads it, is missing from the "
                            "program's folder: reinstall VELTA");
    }
    return program;
}
