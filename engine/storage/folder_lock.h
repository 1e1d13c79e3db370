#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// Holds a folder for one process at a time: an exclusive lock on a file inside it, released
/// by the system when the process ends however it ends, so a crash never leaves it stuck.
class FolderLock {
public:
    static constexpr const char* FILE_NAME = ".lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Takes the lock; false with the reason in `error` when another process holds it or the
    /// lock file cannot be made.
    bool Acquire(const std::filesystem::path& folder, std::string* error);
    bool Held() const { return fd >= 0; }

private:
    int fd = -1;
};

}  // namespace engine
