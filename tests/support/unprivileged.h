#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

// Permission checks mean nothing to the superuser: a test of "this process may not read
// that file" runs its check in a child that has given the privilege up.
namespace moonhop::testing {

constexpr uid_t NOBODY = 65534;

/// Runs `check` as a process without the superuser's access rights and returns its answer.
/// `folder` is opened to everyone so the child can work inside it.
inline bool RunWithoutPrivilege(const std::filesystem::path& folder, const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool dropped = ::setgid(NOBODY) == 0 && ::setuid(NOBODY) == 0;
        ::_exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// For a run of a real program without the superuser's access rights: hands `folder` and all
/// it holds to the unprivileged user (opening its parents to passers-by) and returns the
/// command prefix that runs a program as that user; both nothing when this is no superuser.
inline std::string WithoutPrivilege(const std::filesystem::path& folder) {
    if (::geteuid() != 0) return {};
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(folder.parent_path(), fs::perms::others_exec, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (::lchown(it->path().c_str(), NOBODY, NOBODY) != 0) return "false ";
    }
    if (::lchown(folder.c_str(), NOBODY, NOBODY) != 0) return "false ";
    return "setpriv --reuid=" + std::to_string(NOBODY) + " --regid=" + std::to_string(NOBODY) + " --clear-groups ";
}

}  // namespace moonhop::testing
