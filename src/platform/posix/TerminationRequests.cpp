#include "platform/TerminationRequests.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace {

// A signal handler may only write(2): the byte wakes the event loop, which does the work.
int g_wakeUp[2] = {-1, -1};

extern "C" void NoteTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_wakeUp[0], &byte, 1);
    errno = saved;
}

}  // namespace

bool OnTerminationRequest(std::function<void()> requested) {
    if (g_wakeUp[0] >= 0) return false;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_wakeUp) != 0) {
        return false;
    }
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
