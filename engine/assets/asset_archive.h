#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/sprite_atlas.h"
#include "engine/render/texture.h"

namespace engine {

/// A packed zip archive of content in the read-only asset folder, opened by its path there
/// ("assetbundle/images"). Assets are addressed by name: the file name inside the archive
/// without its extension ("Pattern_Easy_3" for "Pattern_Easy_3.json"). Anything that fails to
/// load gives one message naming the archive, the asset and the problem, and an empty result.
/// Main thread only.
class ArchiveReader;

class AssetArchive {
public:
    ~AssetArchive();
    AssetArchive(const AssetArchive&) = delete;
    AssetArchive& operator=(const AssetArchive&) = delete;

    /// The read-only asset folder (default: the folder of the running binary).
    static void SetRoot(std::string folder);
    static const std::string& Root();

    /// Opens (or returns the already open) archive; null, with a message, if it is missing or
    /// not a readable zip.
    static std::shared_ptr<AssetArchive> Open(std::string_view relativePath);
    /// Closes every open archive and drops the assets loaded from them.
    static void UnloadAll();
    /// Drops cached assets that nothing else holds any more, in every open archive.
    static void ReleaseUnused();
    static std::vector<std::shared_ptr<AssetArchive>> OpenArchives();
    /// Opens the archive and reads every entry (JSON ones parsed, the entries its own index
    /// lists all present), silently: the first problem, or empty when it is whole. For the
    /// archives a program cannot run without, checked once at start.
    static std::string Verify(std::string_view relativePath);

    const std::string& Path() const { return path; }
    bool IsOpen() const { return open; }
    /// Asset names in natural order ("x_2" before "x_10"); only those with `extension`
    /// (".json", ".png") when one is given. The archive's indexes (atlas.json, archive.json)
    /// are not listed.
    std::vector<std::string> AssetNames(std::string_view extension = {}) const;
    bool Contains(std::string_view name) const;

    /// Raw bytes of an asset (by name or by exact file name).
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name);
    /// A JSON asset; a null value when missing or malformed.
    nlohmann::json LoadJson(std::string_view name);
    /// Every JSON asset in natural order, malformed ones reported and skipped.
    std::vector<std::pair<std::string, nlohmann::json>> LoadAllJson();
    /// A PNG asset, cached until unloaded or released.
    std::shared_ptr<Texture> LoadTexture(std::string_view name);
    /// A sprite from the archive's atlas index ("atlas.json"), or a PNG of that name whole.
    std::shared_ptr<Sprite> LoadSprite(std::string_view name);
    /// The archive's atlas (empty when it has none).
    std::shared_ptr<SpriteAtlas> LoadAtlas();

    /// Closes the archive and drops its cached assets. Assets still held elsewhere stay valid.
    void Unload();
    /// Drops this archive's cached assets that nothing else holds.
    void ReleaseUnusedAssets();

private:
    AssetArchive(std::string relativePath, std::unique_ptr<ArchiveReader> reader, std::vector<std::string> entries);
    const std::string* Resolve(std::string_view name, std::string_view preferredExtension) const;
    void Report(std::string_view asset, std::string_view problem) const;
    /// Unmounts and drops the cached assets, leaving the registry alone.
    void Close();

    std::string path;
    std::unique_ptr<ArchiveReader> reader;
    std::vector<std::string> entries;  // file names inside, natural order
    bool open = true;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::shared_ptr<SpriteAtlas> atlas;
    bool atlasLoaded = false;
};

/// Natural order: runs of digits compare by value ("a2" < "a10").
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace engine
