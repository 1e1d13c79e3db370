/*
 * Opens zip archives below a root folder and turns their entries into bytes, JSON, textures and
 * sprites. A process-wide registry keeps opened archives alive until they are unloaded. A load
 * resolves the asked name to an entry, reads it through the archive's reader and decodes it;
 * textures and the atlas are then cached in the archive. Closing drops those caches but notes
 * textures still in use in the registry through weak references, so the same archive opened again
 * can share them.
 */
#include "engine/assets/asset_archive.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/archive_reader.h"
#include "engine/core/log.h"
#include "engine/storage/user_folders.h"

namespace engine {

namespace {
struct ArchiveRegistry {
    std::string root;
    // Tells a root not chosen yet from one set to an empty string.
    bool rootSet = false;
    // Images of closed archives that something still holds, by archive path and name: an
    // archive opened again hands out the same image, not a second copy of its pixels.
    // Declared before `open`, whose archives still note theirs here when destroyed at exit.
    std::map<std::string, std::weak_ptr<Texture>, std::less<>> lingering;
    // Open archives stay open without the caller keeping a handle, until unloaded.
    std::vector<std::shared_ptr<AssetArchive>> open;
};

// The line break keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise both give
// "abc".
std::string LingeringKey(std::string_view archive, std::string_view name) {
    return std::string(archive) + '\n' + std::string(name);
}

ArchiveRegistry& Registry() {
    static ArchiveRegistry registry;
    return registry;
}

// Cuts the folder and the last extension only: "ui/star.big.png" gives "star.big". The result is a
// view into `entry` and must not outlive it.
std::string_view Stem(std::string_view entry) {
    size_t slash = entry.rfind('/');
    if (slash != std::string_view::npos) entry.remove_prefix(slash + 1);
    size_t dot = entry.rfind('.');
    return dot == std::string_view::npos ? entry : entry.substr(0, dot);
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// A missing key or a value of another type gives `fallback`, where a plain get would throw on the
// wrong type.
float Number(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
}  // namespace

// Walks both names together, taking a run of digits as one number wherever both have one. For
// "x_2" and "x_10" the first two characters match, then the runs "2" and "10" decide.
bool NaturalLess(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        bool da = a[i] >= '0' && a[i] <= '9', db = b[j] >= '0' && b[j] <= '9';
        if (da && db) {
            size_t ie = i, je = j;
            while (ie < a.size() && a[ie] >= '0' && a[ie] <= '9') ++ie;
            while (je < b.size() && b[je] >= '0' && b[je] <= '9') ++je;
            std::string_view na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            while (na.size() > 1 && na[0] == '0') na.remove_prefix(1);
            while (nb.size() > 1 && nb[0] == '0') nb.remove_prefix(1);
            // With leading zeros gone, the longer run is the larger number and equal lengths
            // compare as text. Nothing is converted, so a run of any length cannot overflow.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name has run out, and the one with less left comes first: "a" before "ab". "a07" and
    // "a7" both end here with nothing left, so neither is less.
    return a.size() - i < b.size() - j;
}

// Affects only archives opened afterwards: Open matches open ones by relative path and returns
// them without looking at the root.
void AssetArchive::SetRoot(std::string folder) {
    Registry().root = std::move(folder);
    Registry().rootSet = true;
}

const std::string& AssetArchive::Root() {
    auto& r = Registry();
    if (!r.rootSet) {
        r.root = ProgramFolder();
        r.rootSet = true;
    }
    return r.root;
}

AssetArchive::AssetArchive(std::string relativePath, std::unique_ptr<ArchiveReader> zip, std::vector<std::string> names)
    : path(std::move(relativePath)), reader(std::move(zip)), entries(std::move(names)) {}

// The registry holds every open archive, so one is only destroyed once out of it, or with the
// registry itself at exit: either way the list must not be touched from here.
AssetArchive::~AssetArchive() { Close(); }

std::shared_ptr<AssetArchive> AssetArchive::Open(std::string_view relativePath) {
    auto& reg = Registry();
    for (auto& a : reg.open) {
        // The match is on the exact text, so two spellings of one path count as two archives.
        if (a->path == relativePath) return a;
    }
    std::string full = (std::filesystem::path(Root()) / std::string(relativePath)).string();
    // With an error code passed in, a file system failure reads as "not a file" instead of
    // throwing.
    std::error_code ec;
    // Callers ask again for every sprite they miss; the player needs to hear it once.
    if (!std::filesystem::is_regular_file(full, ec)) {
        const std::string message = "asset archive " + std::string(relativePath) + ": not found (" + full + ")";
        log::Once(message, LogLevel::Error, message);
        return nullptr;
    }
    std::string error;
    auto zip = ArchiveReader::Open(full, &error);
    if (!zip) {
        const std::string message = "asset archive " + std::string(relativePath) + ": " + error;
        log::Once(message, LogLevel::Error, message);
        return nullptr;
    }
    std::vector<std::string> names = zip->Entries();
    // Sorted once here; AssetNames, and the choice between entries of the same stem in Resolve,
    // rely on this order.
    std::sort(names.begin(), names.end(), [](const std::string& x, const std::string& y) { return NaturalLess(x, y); });
    auto archive =
        std::shared_ptr<AssetArchive>(new AssetArchive(std::string(relativePath), std::move(zip), std::move(names)));
    reg.open.push_back(archive);
    return archive;
}

void AssetArchive::UnloadAll() {
    // Each Unload erases from the registry's list, which would upset a loop over it. The local
    // copy also keeps every archive alive until its Unload has returned.
    auto open = std::move(Registry().open);
    Registry().open.clear();
    for (auto& a : open) a->Unload();
}

void AssetArchive::ReleaseUnused() {
    for (auto& a : Registry().open) a->ReleaseUnusedAssets();
}

// Returns a copy, so the caller may unload archives while looping over it.
std::vector<std::shared_ptr<AssetArchive>> AssetArchive::OpenArchives() { return Registry().open; }

// Swaps the log sink for one that keeps the first error text, then loads everything the usual way,
// so the messages of the loading code become the result.
std::string AssetArchive::Verify(std::string_view relativePath) {
    std::string problem;
    log::Sink previous = log::SetSink([&problem](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error && problem.empty()) problem = message;
    });
    if (auto archive = Open(relativePath)) {
        for (const auto& entry : archive->entries) {
            // A full entry name matches exactly in Resolve, so this reads that very entry and not
            // another with the same stem.
            auto bytes = archive->LoadBytes(entry);
            if (!bytes || !problem.empty()) break;
            if (!EndsWith(entry, ".json")) continue;
            auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
            // The report fills `problem`, and the check after the next read ends the loop. A
            // discarded value is no object, so the index test below skips it.
            if (json.is_discarded()) archive->Report(entry, "not valid JSON");
            if (entry != "archive.json" || !json.is_object() || !json.contains("entries")) continue;
            for (const auto& listed : json["entries"]) {
                if (listed.is_string() && !archive->Contains(listed.get<std::string>())) {
                    archive->Report(listed.get<std::string>(), "listed in its index but missing");
                }
            }
        }
        // A damaged archive is unloaded even if it was open before this call; a whole one stays
        // open for later use.
        if (!problem.empty()) archive->Unload();
    }
    // The temporary sink refers to the local `problem`, so the former one must be back before
    // returning.
    log::SetSink(std::move(previous));
    return problem;
}

// Without an extension, "a.json" and "a.png" list "a" twice. The index names are compared with the
// full entry, so one in a subfolder is listed.
std::vector<std::string> AssetArchive::AssetNames(std::string_view extension) const {
    std::vector<std::string> names;
    for (const auto& e : entries) {
        if (!extension.empty() && !EndsWith(e, extension)) continue;
        if (e == "atlas.json" || e == "archive.json") continue;  // indexes, not content
        names.emplace_back(Stem(e));
    }
    return names;
}

// Needs only the entry list, which closing leaves in place, so it still answers for a closed
// archive.
bool AssetArchive::Contains(std::string_view name) const { return Resolve(name, {}) != nullptr; }

// Tries the exact entry name first, whatever the preferred extension, then the stem. With
// "star.json" and "star.png", "star" gives the PNG if ".png" is preferred and the JSON, first in
// order, if nothing is. The pointer is into `entries` and lasts as long as the archive.
const std::string* AssetArchive::Resolve(std::string_view name, std::string_view preferredExtension) const {
    for (const auto& e : entries) {
        if (e == name) return &e;
    }
    const std::string* any = nullptr;
    for (const auto& e : entries) {
        if (Stem(e) != name) continue;
        if (preferredExtension.empty() || EndsWith(e, preferredExtension)) return &e;
        if (!any) any = &e;
    }
    return preferredExtension.empty() ? any : nullptr;
}

// Verify depends on these going out as errors: its sink ignores other levels.
void AssetArchive::Report(std::string_view asset, std::string_view problem) const {
    log::Error("asset archive " + path + ": " + std::string(asset) + ": " + std::string(problem));
}

std::optional<std::vector<uint8_t>> AssetArchive::LoadBytes(std::string_view name) {
    // Closing destroys the reader, so this test must come before the read below.
    if (!open) {
        Report(name, "the archive is closed");
        return std::nullopt;
    }
    const std::string* entry = Resolve(name, {});
    if (!entry) {
        Report(name, "no such asset");
        return std::nullopt;
    }
    std::string error;
    auto bytes = reader->Read(*entry, &error);
    if (!bytes) Report(*entry, error);
    return bytes;
}

nlohmann::json AssetArchive::LoadJson(std::string_view name) {
    if (!open) {
        Report(name, "the archive is closed");
        return nullptr;
    }
    const std::string* entry = Resolve(name, ".json");
    if (!entry) {
        Report(name, "no such JSON asset");
        return nullptr;
    }
    // Passes the resolved entry, not `name`: by stem alone LoadBytes could pick a file with
    // another extension.
    auto bytes = LoadBytes(*entry);
    if (!bytes) return nullptr;
    auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded()) {
        Report(*entry, "not valid JSON");
        return nullptr;
    }
    return json;
}

std::vector<std::pair<std::string, nlohmann::json>> AssetArchive::LoadAllJson() {
    std::vector<std::pair<std::string, nlohmann::json>> all;
    for (const auto& name : AssetNames(".json")) {
        auto json = LoadJson(name);
        // Null marks a failed load, which LoadJson has reported by then.
        if (!json.is_null()) all.emplace_back(name, std::move(json));
    }
    return all;
}

// Looks in this archive's cache, then among textures that outlived an earlier closing, and only
// then decodes the PNG. The cache key is the name as asked, so "star" and "star.png" are separate
// entries. A failure isn't cached, and the next call tries again.
std::shared_ptr<Texture> AssetArchive::LoadTexture(std::string_view name) {
    if (!open) {
        Report(name, "the archive is closed");
        return nullptr;
    }
    if (auto it = textures.find(name); it != textures.end()) return it->second;
    if (auto it = Registry().lingering.find(LingeringKey(path, name)); it != Registry().lingering.end()) {
        // The lock fails once the last holder has let go; the image is then decoded afresh.
        if (auto kept = it->second.lock()) return textures.emplace(std::string(name), std::move(kept)).first->second;
    }
    const std::string* entry = Resolve(name, ".png");
    if (!entry) {
        Report(name, "no such image");
        return nullptr;
    }
    auto bytes = LoadBytes(*entry);
    if (!bytes) return nullptr;
    std::string error;
    auto texture = Texture::FromPng(bytes->data(), bytes->size(), std::string(Stem(*entry)), &error);
    if (!texture) {
        Report(*entry, error);
        return nullptr;
    }
    textures.emplace(std::string(name), texture);
    return texture;
}

std::shared_ptr<SpriteAtlas> AssetArchive::LoadAtlas() {
    if (atlasLoaded) return atlas;
    // Set before reading, so a missing or broken index leaves an empty atlas that is kept, rather
    // than being read and reported again for each sprite.
    atlasLoaded = true;
    atlas = std::make_shared<SpriteAtlas>();
    if (!Resolve("atlas.json", {})) return atlas;
    auto index = LoadJson("atlas.json");
    // The object test must come first, as indexing another type of value by key throws. A missing
    // "pages" reads as null and fails the array test.
    if (!index.is_object() || !index["pages"].is_array()) {
        if (!index.is_null()) Report("atlas.json", "has no \"pages\" list");
        return atlas;
    }
    for (const auto& page : index["pages"]) {
        if (!page.is_object() || !page.contains("image") || !page["image"].is_string()) {
            Report("atlas.json", "a page has no \"image\"");
            continue;
        }
        auto texture = LoadTexture(page["image"].get<std::string>());
        if (!texture || !page.contains("sprites") || !page["sprites"].is_array()) continue;
        for (const auto& s : page["sprites"]) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                Report("atlas.json", "a sprite has no \"name\"");
                continue;
            }
            auto sprite = std::make_shared<Sprite>();
            sprite->name = s["name"].get<std::string>();
            // Every sprite of a page shares its texture and keeps it alive, even after the atlas
            // is gone.
            sprite->texture = texture;
            sprite->region = {Number(s, "x", 0), Number(s, "y", 0), Number(s, "w", 0), Number(s, "h", 0)};
            // A missing "ppu" gives 100; zero or a negative number is raised to 0.001, so the
            // scale stays above zero.
            sprite->pixelsPerUnit = std::max(Number(s, "ppu", 100), 1e-3f);
            if (s.contains("pivot") && s["pivot"].is_array() && s["pivot"].size() == 2 && s["pivot"][0].is_number() &&
                s["pivot"][1].is_number()) {
                sprite->pivot = {s["pivot"][0].get<float>(), s["pivot"][1].get<float>()};
            }
            atlas->Add(std::move(sprite));
        }
    }
    return atlas;
}

std::shared_ptr<Sprite> AssetArchive::LoadSprite(std::string_view name) {
    if (!open) {
        Report(name, "the archive is closed");
        return nullptr;
    }
    // The atlas wins over a PNG of the same name.
    if (auto sprite = LoadAtlas()->Get(std::string(name))) return sprite;
    if (Resolve(name, ".png")) {
        if (auto texture = LoadTexture(name)) {
            // Only the texture is cached; this sprite is not kept by the archive.
            auto sprite = Sprite::FromTexture(texture);
            sprite->name = std::string(name);
            return sprite;
        }
        return nullptr;
    }
    Report(name, "no such sprite");
    return nullptr;
}

// Reached from both Unload and the destructor; the `open` flag makes the second call do nothing.
void AssetArchive::Close() {
    if (!open) return;
    open = false;
    reader.reset();
    auto& lingering = Registry().lingering;
    std::erase_if(lingering, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [name, texture] : textures) {
        // A count above one means a holder besides the cache. The archive's own atlas still counts
        // here, so a page held only by it is noted too; that weak entry expires with the atlas and
        // is swept by a later Close.
        if (texture.use_count() > 1) lingering[LingeringKey(path, name)] = texture;
    }
    textures.clear();
    atlas.reset();
    atlasLoaded = false;
}

// When called from UnloadAll the registry's list is already empty, and the erase finds nothing.
void AssetArchive::Unload() {
    if (!open) return;
    Close();
    // Last: the registry may hold the only reference to this archive.
    auto& reg = Registry().open;
    reg.erase(std::remove_if(reg.begin(), reg.end(), [this](const auto& a) { return a.get() == this; }), reg.end());
}

void AssetArchive::ReleaseUnusedAssets() {
    // An atlas's sprites hold its pages, so the atlas goes first when nothing else holds it.
    if (atlas && atlas.use_count() == 1) {
        atlas.reset();
        atlasLoaded = false;
    }
    for (auto it = textures.begin(); it != textures.end();) {
        it = it->second.use_count() == 1 ? textures.erase(it) : std::next(it);
    }
}

}  // namespace engine
