#pragma once
// A folder of its own for one benchmark run, made fresh (runs side by side never share one)
// and removed with its contents afterwards, with the game's cloud folder beside it. It lies
// in the build tree, on the disk a player's data folder would be on (a temporary folder may be
// in memory).
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace bench {

class FreshFolder {
public:
    FreshFolder() {
        std::string pattern = (std::filesystem::path(MOONHOP_BIN_DIR).parent_path() / "moonhop-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~FreshFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        // The game keeps its cloud folder beside a data folder it is given ("<data>-cloud").
        std::filesystem::remove_all(path.string() + "-cloud", ignored);
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;

    std::string String() const { return path.string(); }

private:
    std::filesystem::path path;
};

}  // namespace bench
