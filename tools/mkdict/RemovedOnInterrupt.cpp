/*
 * Holds two paths in static buffers and points three signals at a handler that unlinks both; the
 * handlers go in only when both paths fit.
 */
#include "RemovedOnInterrupt.h"

#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <cstring>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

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
    for (const int signal : kSignals) sigaddset(&action.sa_mask, signal);
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

RemovedOnInterrupt::~RemovedOnInterrupt() {
    for (const int signal : kSignals) ::signal(signal, SIG_DFL);
}
