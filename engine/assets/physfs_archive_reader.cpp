/*
 * Reads zip archives through PhysicsFS, whose state is shared by the whole process. Open starts
 * the library if needed and mounts each zip in a virtual folder of its own. The reader lists that
 * folder recursively and reads entries by putting the folder before their names, then unmounts the
 * zip when destroyed.
 */
#include <physfs.h>

#include <string>

#include "engine/assets/archive_reader.h"
#include "engine/storage/user_folders.h"

namespace engine {

namespace {
// Reading the code also clears it in PhysicsFS, so call this once per failure.
const char* LastPhysfsError() {
    PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode();
    return code == PHYSFS_ERR_OK ? "unknown error" : PHYSFS_getErrorByCode(code);
}

bool EnsurePhysfs(std::string* error) {
    // A library that is already running is used as it is.
    if (PHYSFS_isInit()) return true;
    // Without /proc/self/exe PhysicsFS finds no base folder by itself; a path in the program's
    // folder is all it takes from the "program name".
    if (PHYSFS_init(nullptr) || PHYSFS_init((ProgramFolder() + "/moonhop").c_str())) return true;
    *error = std::string("cannot start PhysicsFS: ") + LastPhysfsError();
    return false;
}

// Each folder level has its own prefix, while all of them append to the one list.
struct Enumeration {
    std::string prefix;  // folder inside the archive
    std::vector<std::string>* out;
};

// Called once per item of a folder. With prefix "ui", "a.png" in "/archive1/ui" is listed as
// "ui/a.png" but looked up as "/archive1/ui/a.png".
PHYSFS_EnumerateCallbackResult Collect(void* data, const char* dir, const char* name) {
    auto* e = static_cast<Enumeration*>(data);
    std::string inside = e->prefix.empty() ? name : e->prefix + "/" + name;
    std::string full = std::string(dir) + "/" + name;
    PHYSFS_Stat st{};
    // An item whose stat fails is listed as a file, so trouble with it shows when it is read.
    if (PHYSFS_stat(full.c_str(), &st) && st.filetype == PHYSFS_FILETYPE_DIRECTORY) {
        Enumeration sub{inside, e->out};
        PHYSFS_enumerate(full.c_str(), Collect, &sub);
    } else {
        e->out->push_back(inside);
    }
    return PHYSFS_ENUM_OK;
}

class PhysfsArchiveReader final : public ArchiveReader {
public:
    PhysfsArchiveReader(std::string zipFile, std::string mount)
        : file(std::move(zipFile)), mountPoint(std::move(mount)) {}
    ~PhysfsArchiveReader() override {
        // The reader may be destroyed after PhysicsFS has been shut down, and then there is
        // nothing to unmount.
        if (PHYSFS_isInit()) PHYSFS_unmount(file.c_str());  // unmounting goes by the real file
    }

    std::vector<std::string> Entries() const override {
        std::vector<std::string> names;
        Enumeration e{"", &names};
        PHYSFS_enumerate(mountPoint.c_str(), Collect, &e);
        return names;
    }

    std::optional<std::vector<uint8_t>> Read(const std::string& entry, std::string* error) override {
        std::string inside = mountPoint + "/" + entry;
        PHYSFS_File* f = PHYSFS_openRead(inside.c_str());
        if (!f) {
            *error = std::string("cannot be opened (") + LastPhysfsError() + ")";
            return std::nullopt;
        }
        PHYSFS_sint64 length = PHYSFS_fileLength(f);
        std::vector<uint8_t> bytes(length > 0 ? static_cast<size_t>(length) : 0);
        PHYSFS_sint64 got = bytes.empty() ? 0 : PHYSFS_readBytes(f, bytes.data(), bytes.size());
        PHYSFS_close(f);
        // Catches an error (-1) as well as a short read: 320 bytes of 500 count as damage, not as
        // a shorter file.
        if (got != static_cast<PHYSFS_sint64>(bytes.size())) {
            *error = std::string("damaged (") + LastPhysfsError() + ")";
            return std::nullopt;
        }
        return bytes;
    }

private:
    std::string file;
    std::string mountPoint;
};
}  // namespace

std::unique_ptr<ArchiveReader> ArchiveReader::Open(const std::string& file, std::string* error) {
    if (!EnsurePhysfs(error)) return nullptr;
    static int nextMount = 1;
    // A number is never used twice, even if the mount fails, so equal entry names in two archives
    // cannot hide each other.
    std::string mount = "/archive" + std::to_string(nextMount++);
    if (!PHYSFS_mount(file.c_str(), mount.c_str(), 1)) {
        *error = std::string("cannot be read as a zip (") + LastPhysfsError() + ")";
        return nullptr;
    }
    return std::make_unique<PhysfsArchiveReader>(file, mount);
}

}  // namespace engine
