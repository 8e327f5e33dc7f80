#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>

// File-mode checks are meaningless as root, which ignores modes; these helpers run them as an
// ordinary account instead.
struct Account {
    uid_t uid;
    gid_t gid;
};

enum class CheckResult { Passed = 0, Failed = 1, NotEnforced = 77 };

// Ourselves when unprivileged, else "nobody" (nullopt when there is no such account).
std::optional<Account> UnprivilegedAccount();

// Runs `check` as `account`: in place when that is us, else in a forked child that drops to it
// and reports through its exit code.
CheckResult RunAs(const Account& account, const std::function<CheckResult()>& check);
