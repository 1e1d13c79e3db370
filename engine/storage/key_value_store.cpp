/*
 * Keeps integer and string settings in one sorted map and mirrors it to a JSON file. Construction
 * loads the file through ReadText, setters and deletes edit only the map and raise `changed`, and
 * Flush writes what Text builds when that flag is set. An empty `file` marks a store that lives in
 * memory alone. Prefs routes its static calls to an installed store, or to a memory-only one when
 * none is installed.
 */
#include "engine/storage/key_value_store.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {
constexpr int FORMAT_VERSION = 1;
// Settings are a handful of short values; anything far larger is not a settings file.
constexpr std::uintmax_t MAX_FILE_BYTES = 1u << 20;
}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path path) : file(std::move(path)) {
    RemoveAbandonedTemporaries(file);
    StoredFile stored = ReadStoredFile(file, MAX_FILE_BYTES);
    using Status = StoredFile::Status;
    if (stored.status == Status::Missing) return;
    if (stored.status == Status::NoAccess || stored.status == Status::Failed) {
        // Not damaged, only out of reach: keep it as it is and run on defaults in memory.
        log::Once("kvstore-locked", LogLevel::Warning,
                  "the settings file " + file.string() + " may not be read (" + stored.error +
                      "); using default settings without saving them");
        // With an empty path Flush returns true without writing, so defaults are not written over
        // a file that was merely out of reach.
        file.clear();
        return;
    }
    std::string problem = stored.error;
    // ReadText runs only when bytes were read, and then puts its own reason in `problem`;
    // otherwise the reader's error stands.
    if (stored.status != Status::Read || !ReadText(stored.bytes, &problem)) {
        auto aside = SetAsideDamagedFile(file);
        log::Once("kvstore-damaged", LogLevel::Warning,
                  "the settings file " + file.string() + " is damaged (" + problem + "); kept as " + aside.string() +
                      ", starting with default settings");
    }
}

bool KeyValueStore::ReadText(std::string_view text, std::string* error) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the version check.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const auto version = doc.is_object() ? doc.find("version") : doc.end();
    if (version == doc.end() || *version != FORMAT_VERSION) {
        *error = doc.is_object() ? "unknown version" : "not a JSON object";
        return false;
    }
    const auto ints = doc.find("ints"), strings = doc.find("strings");
    if (ints == doc.end() || !ints->is_object() || strings == doc.end() || !strings->is_object()) {
        *error = "needs \"ints\" and \"strings\"";
        return false;
    }
    // Entries gather here and move into `values` only after the last check, so a failure halfway
    // leaves the current settings alone.
    std::map<std::string, Value, std::less<>> read;
    for (const auto& [key, value] : ints->items()) {
        // Only whole numbers an int holds; a float or a huge number is not a setting's value.
        const bool fits =
            value.is_number_integer() &&
            (value.is_number_unsigned() ? value.get<uint64_t>() <= INT32_MAX
                                        : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX);
        // The parser stores non-negative numbers as unsigned, hence the two comparisons:
        // 2147483648 fails against INT32_MAX and -2147483649 against INT32_MIN, before get<int>
        // could narrow them.
        if (!fits) {
            *error = "\"" + key + "\" is not a whole number";
            return false;
        }
        read[key] = value.get<int>();
    }
    for (const auto& [key, value] : strings->items()) {
        if (!value.is_string()) {
            *error = "\"" + key + "\" is not a string";
            return false;
        }
        read[key] = value.get<std::string>();
    }
    values = std::move(read);
    return true;
}

std::string KeyValueStore::Text() const {
    nlohmann::json doc = {
        {"version", FORMAT_VERSION}, {"ints", nlohmann::json::object()}, {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            doc["ints"][key] = *i;
        } else {
            doc["strings"][key] = std::get<std::string>(value);
        }
    }
    // Invalid UTF-8 becomes the replacement character; the default handler would throw instead.
    return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool KeyValueStore::Has(std::string_view key) const { return values.find(key) != values.end(); }

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // A key holding a string yields the fallback too: "5" is not converted to 5.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void KeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void KeyValueStore::Set(std::string_view key, Value value) {
    auto it = values.find(key);
    // Variants compare their type first, so setting 5 over "5" is a change, while repeating a
    // value leaves `changed` as it was.
    if (it != values.end() && it->second == value) return;
    values[std::string(key)] = std::move(value);
    changed = true;
}

void KeyValueStore::Delete(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    changed = true;
}

void KeyValueStore::DeleteAll() {
    if (values.empty()) return;
    values.clear();
    changed = true;
}

bool KeyValueStore::Flush() {
    if (file.empty() || !changed) return true;
    std::string error;
    if (WriteFileAtomically(file, Text(), &error)) {
        // Cleared only after a successful write, so the next Flush retries a failed one.
        changed = false;
        return true;
    }
    log::Once("kvstore-write", LogLevel::Warning, "settings not saved: " + error);
    return false;
}

namespace {
// Returns a reference to the pointer so that Install can assign through it. The store is not
// owned: it must outlive its time as the installed one.
KeyValueStore*& Installed() {
    static KeyValueStore* store = nullptr;
    return store;
}
}  // namespace

KeyValueStore& Prefs::Store() {
    static KeyValueStore memoryOnly;
    KeyValueStore* store = Installed();
    return store ? *store : memoryOnly;
}

KeyValueStore* Prefs::Install(KeyValueStore* store) {
    KeyValueStore* previous = Installed();
    Installed() = store;
    return previous;
}

}  // namespace engine
