#include "platform/TerminationRequests.h"

#include <semaphore.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

// A signal handler may only write(2) and post: the byte wakes the event loop, which does the
// work; the post starts the deadline.
int g_wakeUp[2] = {-1, -1};
sem_t g_requested;

// However the event loop is held up (a bus that does not answer, a handler that does not
// return), the program ends this long after the first request.
constexpr auto kDeadline = std::chrono::seconds(2);

extern "C" void NoteTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_wakeUp[0], &byte, 1);
    sem_post(&g_requested);
    errno = saved;
}

void EndAtTheDeadline() {
    while (sem_wait(&g_requested) != 0) {
    }
    std::this_thread::sleep_for(kDeadline);
    constexpr char message[] = "velta: asked to end, and not done within 2 s: ended now\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

}  // namespace

bool OnTerminationRequest(std::function<void()> requested) {
    if (g_wakeUp[0] >= 0) return false;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_wakeUp) != 0) {
        return false;
    }
    if (sem_init(&g_requested, 0, 0) != 0) return false;
    std::thread(EndAtTheDeadline).detach();
    auto* notifier = new QSocketNotifier(g_wakeUp[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [requested = std::move(requested)] {
                         char bytes[16];
                         while (read(g_wakeUp[1], bytes, sizeof bytes) > 0) {
                         }
                         requested();
                     });
    struct sigaction action {};
    action.sa_handler = NoteTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGHUP, &action, nullptr) == 0;
}
