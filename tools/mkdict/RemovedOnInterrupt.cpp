#include "RemovedOnInterrupt.h"

#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <cstring>

namespace {

// Every signal whose default ends the process, but those of a fault in the
// process itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS),
// which the sanitizers of a test build report.
constexpr int kSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1,   SIGUSR2,
                            SIGPIPE, SIGALRM,   SIGTERM, SIGSTKFLT, SIGXCPU,
                            SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL,   SIGPWR};

// The above and the real-time signals, which end a process too.
template <typename Function>
void ForEachEndingSignal(Function function) {
    for (const int signal : kSignals) function(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) function(signal);
}

// Written before the handlers go in, read only by them: plain bytes, no allocation.
char g_file[4096];
// Eight bytes more for "-journal": a path of up to 4095 bytes that fits g_file also fits here with
// its suffix.
char g_journal[4096 + 8];

// Only async-signal-safe calls may stand here. The raised signal stays blocked until the handler
// returns, then its default action ends the process.
void RemoveAndEnd(int signal) {
    ::unlink(g_file);
    ::unlink(g_journal);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

bool Copy(char* to, std::size_t size, const QByteArray& from) {
    if (static_cast<std::size_t>(from.size()) >= size) return false;
    std::memcpy(to, from.constData(), static_cast<std::size_t>(from.size()) + 1);
    return true;
}

}  // namespace

RemovedOnInterrupt::RemovedOnInterrupt(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    if (!Copy(g_file, sizeof g_file, file) ||
        !Copy(g_journal, sizeof g_journal, file + "-journal")) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    ForEachEndingSignal([&](int signal) { sigaddset(&action.sa_mask, signal); });
    ForEachEndingSignal([&](int signal) { ::sigaction(signal, &action, nullptr); });
}

RemovedOnInterrupt::~RemovedOnInterrupt() {
    ForEachEndingSignal([](int signal) { ::signal(signal, SIG_DFL); });
}
