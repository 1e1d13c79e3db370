/*
 * Replaces files so that a reader finds either the old content or the new, and reads them back
 * with the reason for a failure. A write goes to a temporary beside the target, is synced, and is
 * renamed over it; the folder is then synced at once or when the outermost batch ends. Temporaries
 * carry their writer's process number, which lets the tidying functions tell abandoned ones from
 * those in use. The batch state and hooks are plain globals without a lock.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/storage/stored_files_sync.h"

namespace engine {

namespace {
BeforeRenameHook g_beforeRename = nullptr;
FolderSyncHook g_folderSynced = nullptr;
// Batches nest: folders are synced only when this falls back to zero.
int g_batchDepth = 0;
std::vector<std::filesystem::path> g_foldersToSync;  // by the batch under way

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// On false, errno still holds the reason, and part of the bytes may already be in the file.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (g_folderSynced) g_folderSynced(folder);
}

constexpr std::string_view TEMPORARY_MARK = ".tmp-";

// Staying in the target's folder keeps the rename within one file system. Process 4321 writing
// "save.dat" uses "save.dat.tmp-4321".
std::filesystem::path TemporaryOf(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += std::string(TEMPORARY_MARK) + std::to_string(::getpid());
    return temporary;
}

// A temporary's writer is gone when the process it names no longer runs. This process has
// no write under way while it tidies, so its own number counts as gone too.
bool WriterGone(std::string_view pidText) {
    long pid = 0;
    auto [end, ec] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    // The whole suffix must be a positive number. Text such as "12x", or nothing at all, names no
    // process, and zero or a negative number would make kill address a group.
    if (ec != std::errc{} || end != pidText.data() + pidText.size() || pid <= 0) return true;
    if (pid == ::getpid()) return true;
    // Signal 0 delivers nothing and only tests for the process. Any failure but ESRCH, such as
    // EPERM, means that it may still be running, so its temporary stays.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
}  // namespace

namespace {
/// Removes the entries of `folder` named "<name>.tmp-<pid>" whose writer is gone, for the
/// names `wanted` accepts.
template <class Wanted>
void RemoveAbandoned(const std::filesystem::path& folder, Wanted wanted) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The last mark is the one that counts, so "a.tmp-b.tmp-77" splits into the name "a.tmp-b"
        // and the process 77.
        const size_t mark = name.rfind(TEMPORARY_MARK);
        if (mark == std::string::npos || !wanted(std::string_view(name).substr(0, mark)) ||
            !WriterGone(std::string_view(name).substr(mark + TEMPORARY_MARK.size())))
            continue;
        // Kept apart from `ec`, which would end the walk: one entry that cannot be removed does
        // not stop the others.
        std::error_code removeError;
        std::filesystem::remove(it->path(), removeError);
    }
}
}  // namespace

void RemoveAbandonedTemporaries(const std::filesystem::path& path) {
    const std::string target = path.filename().string();
    RemoveAbandoned(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."),
                    [&](std::string_view name) { return name == target; });
}

void RemoveAbandonedTemporariesIn(const std::filesystem::path& folder) {
    RemoveAbandoned(folder, [](std::string_view) { return true; });
}

void SetBeforeRenameHookForTests(BeforeRenameHook hook) { g_beforeRename = hook; }
void SetFolderSyncHookForTests(FolderSyncHook hook) { g_folderSynced = hook; }

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    const std::filesystem::path temporary = TemporaryOf(path);
    // O_TRUNC empties a leftover of the same name. The target takes on this file's mode, since the
    // rename puts this very file in its place.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetError(error, "cannot create " + temporary.string() + ": " + std::strerror(errno));
        return false;
    }
    // The bytes must reach the disk before the rename; otherwise a power cut could leave the new
    // name on incomplete content. errno is saved next because close and unlink can overwrite it.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(temporary.c_str());
        SetError(error, "cannot write " + temporary.string() + ": " + std::strerror(savedErrno));
        return false;
    }
    // A refusing hook leaves the temporary behind, as a process dying at this point would.
    if (g_beforeRename && !g_beforeRename(temporary)) {
        SetError(error, "interrupted before the rename (test hook)");
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        ::unlink(temporary.c_str());
        SetError(error, "cannot replace " + path.string() + ": " + std::strerror(savedErrno));
        return false;
    }
    const std::filesystem::path folder = path.parent_path();
    // The rename itself lasts through a power cut only once the folder is synced. Within a batch
    // the folder is noted once, however many of its files are written.
    if (g_batchDepth == 0) {
        SyncFolder(folder);
    } else if (std::find(g_foldersToSync.begin(), g_foldersToSync.end(), folder) == g_foldersToSync.end()) {
        g_foldersToSync.push_back(folder);
    }
    SyncStoredFiles();
    return true;
}

FolderSyncBatch::FolderSyncBatch() { ++g_batchDepth; }

FolderSyncBatch::~FolderSyncBatch() {
    // Twenty files written to two folders in one batch cost two folder syncs here instead of
    // twenty.
    if (--g_batchDepth > 0) return;
    for (const std::filesystem::path& folder : g_foldersToSync) SyncFolder(folder);
    g_foldersToSync.clear();
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + path.string());
        return std::nullopt;
    }
    // An empty file gives an empty string, not nullopt: inserting nothing marks only `out` as
    // failed, and that is not checked.
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        SetError(error, "cannot read " + path.string());
        return std::nullopt;
    }
    return out.str();
}

StoredFile ReadStoredFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    using Status = StoredFile::Status;
    StoredFile file;
    auto fail = [&](Status status, std::string why) {
        file.status = status;
        file.error = std::move(why);
        return file;
    };
    // Non-blocking, so a pipe in the file's place cannot hold the open; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        // A missing file is not reported as a failure: the result goes back with its initial
        // status and no error text set.
        if (why == ENOENT) return file;
        const Status status = why == EACCES || why == EPERM ? Status::NoAccess : Status::Failed;
        return fail(status, "cannot open it: " + std::string(std::strerror(why)));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(Status::NotAFile, "not a regular file");
    }
    // Checked before the buffer is sized, so a huge file cannot claim the memory. A file of
    // exactly `maxBytes` is still read.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return fail(Status::NotAFile, std::to_string(info.st_size) + " bytes, larger than it can be");
    }
    // The size seen by fstat is the limit; bytes added to the file after that are not read.
    file.bytes.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < file.bytes.size()) {
        const ssize_t n = ::read(fd, file.bytes.data() + got, file.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int why = errno;
            ::close(fd);
            return fail(Status::Failed, "cannot read it: " + std::string(std::strerror(why)));
        }
        if (n == 0) break;  // it shrank while being read: what is there is what it holds
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    file.bytes.resize(got);
    file.status = Status::Read;
    return file;
}

std::filesystem::path SetAsideDamagedFile(const std::filesystem::path& path) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = path;
        aside += ".damaged-" + std::to_string(n);
        // Rename would replace an existing file, so taken numbers are skipped: with ".damaged-1"
        // and ".damaged-2" present, the file becomes ".damaged-3".
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(path, aside, ec);
        // An empty path tells the caller that nothing was moved; a failed rename is not tried
        // again under the next number.
        return ec ? std::filesystem::path{} : aside;
    }
    return {};
}

}  // namespace engine
