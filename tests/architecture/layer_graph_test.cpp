// The layers as the build declares them (each library, its folder and what it may use), checked
// against the includes of every source file under those folders, built or not: a file another
// branch adds with a wrong include fails here even before anything compiles it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace moonhop::testing {
namespace {

namespace fs = std::filesystem;

struct Layer {
    std::string folder;
    std::vector<std::string> uses;  // libraries, direct
};

/// One graph line per row: a name, a folder (for a folder graph the name is the folder), its uses.
std::map<std::string, Layer> ReadGraph(const std::string& file, bool namedByFolder) {
    std::ifstream in(fs::path(MOONHOP_BIN_DIR).parent_path() / file);
    std::map<std::string, Layer> layers;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        Layer layer;
        if (!(words >> name)) continue;
        if (namedByFolder) {
            layer.folder = name;
        } else if (!(words >> layer.folder)) {
            continue;
        }
        for (std::string use; words >> use;) layer.uses.push_back(use);
        layers[name] = layer;
    }
    return layers;
}

/// The library owning a path: the one whose folder is the longest prefix of it.
std::string OwnerOf(const std::map<std::string, Layer>& layers, const std::string& path) {
    std::string owner;
    size_t best = 0;
    for (const auto& [name, layer] : layers) {
        const std::string& f = layer.folder;
        bool inside = path.size() > f.size() && path.compare(0, f.size(), f) == 0 && path[f.size()] == '/';
        if (inside && f.size() > best) {
            owner = name;
            best = f.size();
        }
    }
    return owner;
}

std::set<std::string> Reachable(const std::map<std::string, Layer>& layers, const std::string& from) {
    std::set<std::string> seen{from};
    std::vector<std::string> open{from};
    while (!open.empty()) {
        std::string at = open.back();
        open.pop_back();
        auto it = layers.find(at);
        if (it == layers.end()) continue;
        for (const auto& use : it->second.uses) {
            if (seen.insert(use).second) open.push_back(use);
        }
    }
    return seen;
}

class LayerGraph : public ::testing::Test {
protected:
    void SetUp() override {
        layers = ReadGraph("layers.txt", false);
        ASSERT_GE(layers.size(), 8u) << "the build wrote no layer list";
    }
    std::map<std::string, Layer> layers;
};

TEST_F(LayerGraph, PointsOneWay) {
    for (const auto& [name, layer] : layers) {
        for (const auto& use : layer.uses) {
            EXPECT_FALSE(Reachable(layers, use).count(name)) << name << " and " << use << " depend on each other";
        }
    }
}

// Libraries that talk to the outside world through third-party headers: only the engine and the
// desktop platform may; the game uses the engine's types.
bool IsThirdPartyHeader(const std::string& include) {
    static const std::vector<std::string> prefixes = {"SDL", "box2d/", "AL/", "curl/", "physfs", "sndfile", "fribidi"};
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& p) { return include.compare(0, p.size(), p) == 0; });
}

TEST_F(LayerGraph, EveryIncludeStaysInsideWhatItsLibraryMayUse) {
    const fs::path root = MOONHOP_SOURCE_DIR;
    const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::set<std::string> mayTouchLibraries = {"moonhop_engine", "moonhop_platform_desktop"};
    int files = 0;
    for (const auto& [name, layer] : layers) {
        if (!fs::is_directory(root / layer.folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer.folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string path = fs::relative(entry.path(), root).generic_string();
            const std::string owner = OwnerOf(layers, path);
            if (owner != name) continue;  // a nested library's file, checked under its own name
            ++files;
            const std::set<std::string> allowed = Reachable(layers, owner);
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, includeLine)) continue;
                const std::string include = m[2];
                const std::string where = path + ":" + std::to_string(number) + " includes " + include;
                if (m[1] == "<") {
                    EXPECT_FALSE(IsThirdPartyHeader(include) && !mayTouchLibraries.count(owner))
                        << where << ": only the engine and the desktop platform use third-party libraries";
                    continue;
                }
                EXPECT_EQ(include.find(".."), std::string::npos) << where << ": name the folder from the root";
                const std::string target = OwnerOf(layers, include);
                if (target.empty()) continue;  // a header beside the file
                std::string uses;
                for (const auto& a : allowed) uses += " " + layers[a].folder;
                EXPECT_TRUE(allowed.count(target)) << where << ": " << owner << " may use only" << uses;
            }
        }
    }
    EXPECT_GT(files, 300);
}

// Inside a library whose folders are declared as layers (the front end), an include of a sibling
// folder must be one its folder may use, and every file must sit in a declared folder.
TEST(FolderGraph, IncludesBetweenDeclaredFoldersPointOneWay) {
    const std::map<std::string, Layer> folders = ReadGraph("folders.txt", true);
    ASSERT_FALSE(folders.empty()) << "the build declared no folder graph";
    for (const auto& [name, folder] : folders) {
        for (const auto& use : folder.uses) {
            EXPECT_TRUE(folders.count(use)) << name << " uses " << use << ", which is not declared";
            EXPECT_FALSE(Reachable(folders, use).count(name)) << name << " and " << use << " use each other";
        }
    }
    std::set<std::string> libraries;
    for (const auto& [name, folder] : folders) libraries.insert(fs::path(name).parent_path().generic_string());

    const fs::path root = MOONHOP_SOURCE_DIR;
    const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    int files = 0;
    for (const auto& library : libraries) {
        for (const auto& entry : fs::recursive_directory_iterator(root / library)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string path = fs::relative(entry.path(), root).generic_string();
            const std::string owner = OwnerOf(folders, path);
            EXPECT_FALSE(owner.empty()) << path << " sits in no folder frontend/CMakeLists.txt declares";
            if (owner.empty()) continue;
            ++files;
            const std::set<std::string> allowed = Reachable(folders, owner);
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, includeLine)) continue;
                const std::string target = OwnerOf(folders, m[1]);
                if (target.empty()) continue;  // another library's header, checked by the layer test
                std::string uses;
                for (const auto& a : allowed) uses += " " + a;
                EXPECT_TRUE(allowed.count(target))
                    << path << ":" << number << " includes " << m[1] << ": " << owner << " may use only" << uses;
            }
        }
    }
    EXPECT_GT(files, 50);
}

}  // namespace
}  // namespace moonhop::testing
