/*
 * Finds an account without root rights and runs a check under it. When the caller already has that
 * account the check is a plain call; otherwise it runs in a forked child, so the parent keeps its
 * rights, and the result comes back as the exit code.
 */
#include "Unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

std::optional<Account> UnprivilegedAccount() {
    if (::geteuid() != 0) return Account{::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    // An account of this name with uid 0 counts as none, since file modes would not bind it.
    if (nobody == nullptr || nobody->pw_uid == 0) return std::nullopt;
    return Account{nobody->pw_uid, nobody->pw_gid};
}

CheckResult RunAs(const Account& account, const std::function<CheckResult()>& check) {
    if (account.uid == ::geteuid()) return check();
    const pid_t child = ::fork();
    if (child < 0) return CheckResult::Failed;
    // Groups go first and the uid last: after setuid the process may no longer change its groups.
    // If any step fails, the check is not run and the result is NotEnforced.
    if (child == 0) {
        // _exit keeps the child from running the test framework's exit handlers.
        if (::setgroups(0, nullptr) != 0 || ::setgid(account.gid) != 0 ||
            ::setuid(account.uid) != 0 || ::geteuid() == 0) {
            ::_exit(static_cast<int>(CheckResult::NotEnforced));
        }
        ::_exit(static_cast<int>(check()));
    }
    int status = 0;
    // A signal can interrupt the wait without the child having ended, so only EINTR is retried.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return CheckResult::Failed;
    }
    // A child ended by a signal has no exit code and counts as failed.
    if (!WIFEXITED(status)) return CheckResult::Failed;
    switch (WEXITSTATUS(status)) {
        case static_cast<int>(CheckResult::Passed):
            return CheckResult::Passed;
        case static_cast<int>(CheckResult::NotEnforced):
            return CheckResult::NotEnforced;
        default:
            return CheckResult::Failed;
    }
}
