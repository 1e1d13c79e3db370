#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The entries of one zip archive on disk: what the asset layer asks of a zip library, read
/// through PhysicsFS (physfs_archive_reader.cpp) on every platform. Main thread only.
class ArchiveReader {
public:
    virtual ~ArchiveReader() = default;
    /// Opens the zip at `file`; null, with `error` set, when it is not a readable zip.
    static std::unique_ptr<ArchiveReader> Open(const std::string& file, std::string* error);
    /// Every file inside, as "folder/name" without a leading slash, in no particular order.
    virtual std::vector<std::string> Entries() const = 0;
    /// The bytes of one entry; nothing, with `error` set, when it is damaged.
    virtual std::optional<std::vector<uint8_t>> Read(const std::string& entry, std::string* error) = 0;
};

}  // namespace engine
