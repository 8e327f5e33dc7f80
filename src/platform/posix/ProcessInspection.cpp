#include "platform/ProcessInspection.h"

#include <dirent.h>
#include <unistd.h>

#include <QByteArray>
#include <memory>

namespace {

// The target of a symbolic link under /proc; empty when it cannot be read.
QByteArray LinkTarget(const QByteArray& path) {
    char target[4096];
    const ssize_t length = readlink(path.constData(), target, sizeof target);
    if (length < 0) return {};
    return QByteArray(target, length);
}

struct CloseFolder {
    void operator()(DIR* folder) const { closedir(folder); }
};

bool IsPseudoTerminalMaster(const QByteArray& target) {
    return target == "/dev/ptmx" || target == "/dev/pts/ptmx";
}

}  // namespace

void InspectProcess(std::int64_t pid, FocusedProgram& program) {
    if (pid <= 0) return;
    const QByteArray folder = "/proc/" + QByteArray::number(static_cast<qlonglong>(pid));
    // Empty for a process that has ended, a kernel thread, or another user's.
    QByteArray executable = LinkTarget(folder + "/exe");
    if (executable.isEmpty()) return;
    if (executable.endsWith(" (deleted)")) executable.chop(10);
    program.executable = QString::fromLocal8Bit(executable.mid(executable.lastIndexOf('/') + 1));

    const QByteArray descriptors = folder + "/fd";
    const std::unique_ptr<DIR, CloseFolder> listing(opendir(descriptors.constData()));
    if (!listing) return;
    program.drivesTerminal = false;
    while (const dirent* entry = readdir(listing.get())) {
        if (entry->d_name[0] == '.') continue;
        if (IsPseudoTerminalMaster(LinkTarget(descriptors + '/' + entry->d_name))) {
            program.drivesTerminal = true;
            return;
        }
    }
}
