#pragma once

// What the tests of writers need from the system: a write that fails half way
// (a full disk), and a check run by a user without root's power over
// permissions. Free of any test framework, so every kind of test can use it.

#include <csignal>
#include <functional>

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelgo::test {

// For the scope, no file of the process may grow beyond `bytes`: a write
// past it fails with "File too large", the way a full disk makes it fail.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int);
};

// The user "nobody", whom root becomes to check what permissions refuse.
inline constexpr uid_t kUnprivilegedUser = 65534;

// What asUnprivilegedUser returns when root could not become that user (a
// container without the power to change users): the check is skipped.
inline constexpr int kNoUnprivilegedUser = 125;

// Runs `work` in a child process without root's power over permissions (as
// kUnprivilegedUser when the tests run as root) and returns what it returns
// (keep it below 125); -1 when the child did not end normally.
inline int asUnprivilegedUser(const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return kNoUnprivilegedUser;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedUser) != 0 ||
                                 ::setuid(kUnprivilegedUser) != 0))
            ::_exit(kNoUnprivilegedUser);
        ::_exit(work());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace pelgo::test
