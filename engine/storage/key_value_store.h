#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Small persistent settings (integers and strings) in one file of the player data folder.
/// A Flush after a change writes the whole file atomically (with nothing changed since the
/// last write or the load, it writes nothing: start-up re-asserts every setting); a damaged file is reported once, set
/// aside and replaced by an empty store, never fatal.
class KeyValueStore {
public:
    /// An in-memory store that never touches the disk (tests, a run with no data folder).
    KeyValueStore() = default;
    /// Loads `file` if it exists.
    explicit KeyValueStore(std::filesystem::path file);

    bool Has(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void Delete(std::string_view key);
    void DeleteAll();
    /// Writes the store to its file; false (and one log line) when the write failed.
    bool Flush();

    const std::filesystem::path& File() const { return file; }

    /// The store as its file holds it, and back: `ReadText` replaces every value, or on a
    /// problem changes nothing and says why in `error`.
    std::string Text() const;
    bool ReadText(std::string_view text, std::string* error);

private:
    using Value = std::variant<int, std::string>;
    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
    bool changed = false;  // since the load or the last write
    void Set(std::string_view key, Value value);
};

/// The game's store: the one the app opened in the player data folder.
class Prefs {
public:
    static KeyValueStore& Store();
    /// Installs the store the game uses; returns the previous one (tests restore it).
    static KeyValueStore* Install(KeyValueStore* store);
    static bool HasKey(std::string_view key) { return Store().Has(key); }
    static int GetInt(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void DeleteKey(std::string_view key) { Store().Delete(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Flush(); }
};

}  // namespace engine
