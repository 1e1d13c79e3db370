#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/signal.h"

namespace engine {

/// Named values put into a term's text: "{VALUE}" in the text is replaced by the value
/// of the parameter "VALUE". A name with no value given is left as written.
using TermParams = std::vector<std::pair<std::string, std::string>>;

/// Replaces every "{NAME}" whose NAME is a given parameter; other braces stay as they are.
std::string ApplyTermParams(std::string_view text, const TermParams& params);

/// The term table: one text per term and language, loaded from a CSV whose header is
/// `Key` followed by one column per language name. One table serves the whole process
/// (texts everywhere follow the one current language), hence the single instance.
class Localization {
public:
    static Localization& Instance();

    /// Replaces the table with a CSV file's. Errors (unreadable file, bad header, broken
    /// quoting, short rows, duplicate keys) are reported with the file and entry; whatever
    /// parsed is kept, and a file that cannot be read leaves the table as it was.
    bool LoadTable(const std::filesystem::path& file);
    bool LoadTableText(std::string_view csv, std::string_view sourceName);
    void Clear();

    /// Language names in table order (the table's header).
    const std::vector<std::string>& Languages() const { return languages; }
    bool HasLanguage(std::string_view name) const;
    /// A name the loaded table lacks is reported once and changes nothing; before any table
    /// is loaded the name is kept for the table to come. Raises LanguageChanged on change.
    bool SetCurrentLanguage(std::string_view name);
    const std::string& CurrentLanguage() const { return current; }
    /// True while the current language reads right to left, as the script of its own name
    /// (the term "LanguageName") shows: layouts where reading order matters mirror then.
    bool IsRightToLeft() const { return rightToLeft; }

    bool HasTerm(std::string_view term) const;
    /// The term's text in the current language. A missing term yields the key itself (so a
    /// gap in the table shows on screen instead of breaking it) and is reported once.
    std::string Translate(std::string_view term) const;
    std::string Translate(std::string_view term, const TermParams& params) const;
    /// The term's text in a named language, whatever the current one is.
    std::string TranslateIn(std::string_view language, std::string_view term) const;

    /// Raised after the current language changes or a new table is loaded.
    Signal<>& LanguageChanged() { return languageChanged; }
    /// Grows on every change of language or table, so caches can tell they are stale.
    uint32_t Revision() const { return revision; }

private:
    Localization() = default;
    int LanguageIndex(std::string_view name) const;
    std::string Lookup(int languageIndex, std::string_view term) const;
    void Changed();

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::vector<std::string> languages;
    std::unordered_map<std::string, std::vector<std::string>, KeyHash, std::equal_to<>> terms;
    std::string current;
    Signal<> languageChanged;
    uint32_t revision = 0;
    bool rightToLeft = false;
};

}  // namespace engine
