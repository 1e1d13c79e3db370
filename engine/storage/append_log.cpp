/*
 * Appends lines to a log file, opening and closing it on every call so that no descriptor is held
 * in between. Each call checks the type and size of what it opened, moves the file aside if the
 * line would not fit, and then writes. A failed step ends the call with its reason in `error`.
 */
#include "engine/storage/append_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
std::string Why(const std::filesystem::path& file, const char* what) {
    return file.string() + ": " + what + ": " + std::strerror(errno);
}
}  // namespace

AppendLog::AppendLog(std::filesystem::path path, std::uintmax_t bound) : file(std::move(path)), maxBytes(bound) {}

bool AppendLog::Append(std::string_view line, std::string* error) {
    // Non-blocking, so a pipe in the file's place cannot hold the game; fstat then refuses it.
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = Why(file, "cannot open it");
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *error = file.string() + ": not a regular file";
        return false;
    }
    // An exact fit stays: with a bound of 100, a file of 90 bytes takes a line of 10, while a line
    // of 11 moves it aside. An empty file takes a line of any length.
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) + line.size() > maxBytes) {
        ::close(fd);
        std::filesystem::path older = file;
        older += ".1";
        if (::rename(file.c_str(), older.c_str()) != 0) {
            *error = Why(file, "cannot move it aside");
            return false;
        }
        // O_EXCL makes this fail if the name has been taken again since the rename.
        fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            *error = Why(file, "cannot start it again");
            return false;
        }
    }
    const char* p = line.data();
    size_t left = line.size();
    // A write may take only part of the line, so the loop goes on from the first byte not yet
    // written.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = Why(file, "cannot write it");
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
    return true;
}

}  // namespace engine
