// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs part of a test in a child process, where limits and identities can be
// changed without touching the test program itself.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tavro::test_support {

// Runs `body` in a forked child and returns the status it exits with (-1 when
// it did not exit normally).
inline int RunInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The user and group "nobody", which folder permissions bind.
constexpr uid_t kUnprivilegedId = 65534;

// In a child: drops root's power to ignore file permissions by becoming an
// ordinary user (nothing to do for one already). False when that fails.
inline bool BecomeUnprivileged() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 &&
           ::setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) == 0 &&
           ::setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) == 0;
}

}  // namespace tavro::test_support
