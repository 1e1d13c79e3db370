#pragma once
#include <filesystem>
#include <string>

namespace moonhop::testing {

/// A fresh folder under the system temp dir, removed with everything in it on destruction,
/// and with the cloud folder the game puts beside it when it is used as a data folder.
class TempDir {
public:
    static constexpr const char* CLOUD_SUFFIX = "-cloud";

    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

private:
    std::filesystem::path path;
};

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace moonhop::testing
