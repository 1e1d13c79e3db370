/*
 * Claims a folder by taking a non-blocking flock on a file inside it and keeping the descriptor
 * open. The open descriptor is the lock; the process number written into the file only serves the
 * message a refused process shows.
 */
#include "engine/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
// The holder writes its process number into the lock file so a refused copy can name it.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string pid = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.empty() ? "another process" : "process " + pid;
}
}  // namespace

FolderLock::~FolderLock() {
    if (fd >= 0) ::close(fd);
}

bool FolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
    const std::filesystem::path file = folder / FILE_NAME;
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor and holding the
    // lock after this process ends.
    int handle = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (handle < 0) {
        if (error) *error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because HolderOf and close may change errno.
        const int why = errno;
        if (error) {
            *error = why == EWOULDBLOCK ? "in use by " + HolderOf(handle) + " (one copy of the game per data folder)"
                                        : "cannot lock " + file.string() + ": " + std::strerror(why);
        }
        ::close(handle);
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncating first stops a shorter number from keeping old digits: "99" over "12345" would
    // otherwise leave "345" behind. Failure is ignored, as the lock is already held.
    if (::ftruncate(handle, 0) == 0) (void)!::pwrite(handle, pid.data(), pid.size(), 0);
    // An earlier lock is let go only once the new one is held, so a failed Acquire leaves it in
    // force.
    if (fd >= 0) ::close(fd);
    fd = handle;
    return true;
}

}  // namespace engine
