/*
 * Loads a CSV of terms into memory and answers lookups in the current or a named language. Each
 * term maps to a list of texts in the order of `languages`, so a language's index there also picks
 * its text. Loading, clearing and switching language end in Changed, which works out the reading
 * direction, raises the revision and then tells listeners. A language chosen before the first load
 * is kept and checked against the table once it arrives.
 */
#include "engine/text/localization.h"

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/text/csv.h"
#include "engine/text/script.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {
constexpr std::string_view KEY_COLUMN = "Key";
constexpr std::string_view LANGUAGE_NAME_TERM = "LanguageName";

std::string Where(std::string_view source, int line) { return std::string(source) + ":" + std::to_string(line); }
}  // namespace

// Copies the text in one pass, so braces inside an inserted value are not expanded again. With
// VALUE = 7, "HP {VALUE}/{MAX}" finds the braces at 3 and 9, emits "HP 7", continues at 10 and
// copies {MAX} unchanged, giving "HP 7/{MAX}". An opening brace with no closing one ends the
// search, and the rest is copied as it stands.
std::string ApplyTermParams(std::string_view text, const TermParams& params) {
    if (params.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find('{', pos);
        if (open == std::string_view::npos) break;
        size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text.substr(pos, open - pos));
        std::string_view name = text.substr(open + 1, close - open - 1);
        const std::string* value = nullptr;
        // With no break in the loop, the last of several parameters with the same name wins.
        for (const auto& [key, v] : params) {
            if (key == name) value = &v;
        }
        if (value) {
            out += *value;
        } else {
            out.append(text.substr(open, close - open + 1));
        }
        pos = close + 1;
    }
    out.append(text.substr(pos));
    return out;
}

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

bool Localization::LoadTable(const std::filesystem::path& file) {
    // Checked like every stored file: a pipe or a device in its place cannot hold the start.
    const StoredFile stored = ReadStoredFile(file, MAX_TABLE_BYTES);
    if (stored.status != StoredFile::Status::Read) {
        const std::string message = "localization: cannot read the term table " + file.string() +
                                    (stored.error.empty() ? std::string() : " (" + stored.error + ")");
        log::Once(message, LogLevel::Error, message);
        return false;
    }
    return LoadTableText(stored.bytes, file.string());
}

bool Localization::LoadTableText(std::string_view csv, std::string_view sourceName) {
    CsvTable table = ParseCsv(csv);
    bool ok = table.error.empty();
    if (!ok) log::Error("localization: " + Where(sourceName, table.errorLine) + ": " + table.error);
    // Checked before anything is replaced, so a bad header keeps the old table. Later problems
    // also return false, but by then the new table is in place.
    if (table.rows.empty() || table.rows[0].size() < 2 || table.rows[0][0] != KEY_COLUMN) {
        log::Error("localization: " + std::string(sourceName) +
                   ": the first row must be the header \"Key,<language>,...\"");
        return false;
    }
    languages.assign(table.rows[0].begin() + 1, table.rows[0].end());
    terms.clear();
    for (size_t r = 1; r < table.rows.size(); ++r) {
        auto& row = table.rows[r];
        // Uses the recorded line, not `r`, because a quoted field may span several lines.
        std::string where = Where(sourceName, table.rowLines[r]);
        if (row[0].empty()) {
            log::Error("localization: " + where + ": a row without a key");
            ok = false;
            continue;
        }
        if (row.size() != languages.size() + 1) {
            log::Error("localization: " + where + ": term \"" + row[0] + "\" has " + std::to_string(row.size() - 1) +
                       " texts for " + std::to_string(languages.size()) + " languages");
            ok = false;
        }
        std::vector<std::string> texts(row.begin() + 1,
                                       row.begin() + static_cast<long>(std::min(row.size(), languages.size() + 1)));
        // Pads a short row and, with the limit above, cuts a long one, so a term has exactly one
        // text per language. With three languages, a row "A,x" becomes {"x", "", ""}. Lookup
        // indexes without a range check and relies on this.
        texts.resize(languages.size());
        if (!terms.emplace(row[0], std::move(texts)).second) {
            log::Error("localization: " + where + ": term \"" + row[0] + "\" is listed twice; the first is kept");
            ok = false;
        }
    }
    // Must come after `languages` is filled and before Changed, which translates using `current`.
    if (LanguageIndex(current) < 0 && !languages.empty()) current = languages[0];
    Changed();
    return ok;
}

void Localization::Clear() {
    languages.clear();
    terms.clear();
    current.clear();
    Changed();
}

// Gives -1 for an unknown name; Lookup turns that into the first language, while
// SetCurrentLanguage refuses it if a table is loaded.
int Localization::LanguageIndex(std::string_view name) const {
    for (size_t i = 0; i < languages.size(); ++i) {
        if (languages[i] == name) return static_cast<int>(i);
    }
    return -1;
}

bool Localization::HasLanguage(std::string_view name) const { return LanguageIndex(name) >= 0; }

bool Localization::SetCurrentLanguage(std::string_view name) {
    if (!languages.empty() && LanguageIndex(name) < 0) {
        log::Once("localization.language." + std::string(name), LogLevel::Warning,
                  "localization: no language \"" + std::string(name) + "\" in the term table");
        return false;
    }
    if (current == name) return true;
    current = std::string(name);
    Changed();
    return true;
}

bool Localization::HasTerm(std::string_view term) const { return terms.find(term) != terms.end(); }

std::string Localization::Lookup(int languageIndex, std::string_view term) const {
    auto it = terms.find(term);
    if (it == terms.end()) {
        log::Once("localization.term." + std::string(term), LogLevel::Warning,
                  "localization: no term \"" + std::string(term) + "\"");
        return std::string(term);
    }
    if (languageIndex < 0) languageIndex = 0;
    const std::string& text = it->second[static_cast<size_t>(languageIndex)];
    // An empty text is returned unreported when the first language has none either, as there is
    // nothing to fall back on.
    if (!text.empty() || it->second[0].empty()) return text;
    // A gap in one language shows the first language's text rather than nothing.
    log::Once("localization.gap." + std::string(term) + "." + languages[static_cast<size_t>(languageIndex)],
              LogLevel::Warning,
              "localization: term \"" + std::string(term) + "\" has no " +
                  languages[static_cast<size_t>(languageIndex)] + " text");
    return it->second[0];
}

std::string Localization::Translate(std::string_view term) const { return Lookup(LanguageIndex(current), term); }

std::string Localization::Translate(std::string_view term, const TermParams& params) const {
    return ApplyTermParams(Translate(term), params);
}

std::string Localization::TranslateIn(std::string_view language, std::string_view term) const {
    return Lookup(LanguageIndex(language), term);
}

void Localization::Changed() {
    rightToLeft = false;
    // Asking HasTerm first keeps a table without this term from logging a missing-term warning.
    const std::string name = HasTerm(LANGUAGE_NAME_TERM) ? Translate(LANGUAGE_NAME_TERM) : "";
    for (char32_t c : utf8::Decode(name)) {
        Script script = ScriptOf(c);
        // Punctuation, spaces and combining marks say nothing about direction, so the first
        // character with a script of its own decides.
        if (script == Script::Common || script == Script::Inherited) continue;
        rightToLeft = script == Script::Arabic;
        break;
    }
    // Direction and revision are settled before the signal, so listeners that query them see the
    // new state.
    ++revision;
    languageChanged.Raise();
}

}  // namespace engine
