/*
 * Collects the sprite names mentioned in C++ code and in JSON assets, each with the place that
 * asks for it, and lists those without an image. Code is read as text: Clean() blanks comments and
 * raw strings, AddSlots() learns from declarations which parameters hold sprites, and
 * AddReferences() picks the literals passed there. Assets are read by key, with one function for
 * each kind of file. The results share one form, so a caller can join them and hand them to
 * Missing() along with the names from AvailableSprites().
 */
#include "tools/art/sprite_references.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "support/temp_dir.h"

namespace moonhop::art_check {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::ReadFile;

namespace {

// The cast matters: isalnum is undefined for negative values, which a plain char may hold for
// bytes outside ASCII.
bool IsIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Comments become spaces and raw strings become "" padded with spaces (newlines kept), so
// literals in comments or inline JSON are never read as calls, and line numbers stay right.
std::string Clean(const std::string& text) {
    // The scan reads text and writes only to this copy. Its length never changes, so an offset
    // means the same place in both.
    std::string out = text;
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            size_t end = text.find('\n', i);
            end = end == std::string::npos ? text.size() : end;
            blank(i, end);
            i = end;
        } else if (text.compare(i, 2, "/*") == 0) {
            size_t end = text.find("*/", i + 2);
            // A comment that never closes runs to the end of the text.
            end = end == std::string::npos ? text.size() : end + 2;
            blank(i, end);
            i = end;
        } else if (text.compare(i, 2, "R\"") == 0 && (i == 0 || !IsIdent(text[i - 1]))) {
            size_t open = text.find('(', i + 2);
            if (open == std::string::npos) break;
            // The closing mark repeats the delimiter: R"re( ends at )re", and R"( ends at )".
            // Quotes and parentheses inside the raw string are thereby passed over.
            std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            size_t end = text.find(close, open);
            end = end == std::string::npos ? text.size() : end + close.size();
            blank(i, end);
            // Two quotes take the place of R and its quote. The argument stays in its position but
            // is an empty literal, which Literal() rejects.
            out[i] = '"';
            out[i + 1] = '"';
            i = end;
        } else if (text[i] == '"' || text[i] == '\'') {
            char quote = text[i++];
            while (i < text.size() && text[i] != quote && text[i] != '\n') i += text[i] == '\\' ? 2 : 1;
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

// The text keeps its surrounding spaces; the offset is the place in the cleaned source just after
// the opening parenthesis or comma.
struct Argument {
    std::string text;
    size_t offset;
};

// The top-level arguments of the call whose '(' is at `open`; empty when it never closes.
std::vector<Argument> Arguments(const std::string& s, size_t open) {
    // Depth 1 is inside the call's own parentheses, and only commas there split. In AddSprite(o,
    // "coin", {1, 1}) the braces raise the depth to 2, so the call has three arguments. Empty
    // parentheses give one argument with empty text.
    std::vector<Argument> args;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"' || c == '\'') {
            // Skips a whole literal so that brackets and commas inside it do not count; the outer
            // loop then steps past the closing quote.
            for (++i; i < s.size() && s[i] != c && s[i] != '\n'; i += s[i] == '\\' ? 2 : 1) {
            }
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                args.push_back({s.substr(start, i - start), start});
                return args;
            }
        } else if (c == ',' && depth == 1) {
            args.push_back({s.substr(start, i - start), start});
            start = i + 1;
        }
    }
    return {};
}

struct Call {
    std::string name;
    std::vector<Argument> args;
};

// Finds each identifier followed by a parenthesis, which covers declarations as well as calls;
// AddSlots() depends on that. The search goes on right after the parenthesis, so calls nested in
// arguments are found too.
std::vector<Call> Calls(const std::string& cleaned) {
    static const std::regex callee(R"(([A-Za-z_]\w*)\s*\()");
    std::vector<Call> calls;
    for (auto it = std::sregex_iterator(cleaned.begin(), cleaned.end(), callee); it != std::sregex_iterator(); ++it) {
        // The pattern ends with the parenthesis, so the last matched character is its position.
        size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
        if (it->position(0) > 0 && IsIdent(cleaned[static_cast<size_t>(it->position(0)) - 1])) continue;
        calls.push_back({(*it)[1].str(), Arguments(cleaned, open)});
    }
    return calls;
}

// Ignores case, so spriteName, Sprite and iconKey all match. It judges both C++ parameter names
// and JSON keys.
bool NamesSprite(const std::string& word) {
    std::string lower = word;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("sprite") != std::string::npos || lower.find("icon") != std::string::npos;
}

// The longest argument text, in characters, that is given to a regex. Anything longer counts as
// neither a parameter nor a literal.
constexpr size_t MAX_PARAMETER = 160;

// The places of a function's text parameters, as declared in the scanned code: all of them,
// and those named for a sprite or an icon.
struct TextParameters {
    // Positions count from 0, and each one in sprite is also in all.
    std::set<size_t> all;
    std::set<size_t> sprite;
};
using ParameterSlots = std::map<std::string, TextParameters>;

// Needs a type and a name, so a plain call such as Draw(coin) adds nothing. For
// EffectTemplate(const char* key, const char* spriteName, int count) it stores 0 and 1 as text and
// 1 as sprite. Slots are kept by bare name, so overloads and equal names in other classes are
// merged.
void AddSlots(const std::string& cleaned, ParameterSlots& slots) {
    static const std::regex textParameter(
        R"(^\s*(?:const\s+char\s*\*|(?:const\s+)?std::string_view|const\s+std::string\s*&|std::string)\s*(\w+)(\s*=.*)?$)");
    for (const Call& call : Calls(cleaned)) {
        for (size_t k = 0; k < call.args.size(); ++k) {
            // A parameter is short; long arguments are bodies (lambdas, lists) and never one.
            if (call.args[k].text.size() > MAX_PARAMETER) continue;
            std::smatch m;
            if (!std::regex_match(call.args[k].text, m, textParameter)) continue;
            slots[call.name].all.insert(k);
            if (NamesSprite(m[1].str())) slots[call.name].sprite.insert(k);
        }
    }
}

// Which arguments of a call name sprites. A function named for sprites takes them through its
// sprite-named text parameters, else through its only text parameters, and when it is not
// declared in the scanned code (the engine's loaders) through any literal argument.
bool TakesSprite(const Call& call, const ParameterSlots& slots, size_t k) {
    auto p = slots.find(call.name);
    // Without "Sprite" in its name, a function counts only through a parameter named for one.
    // EffectTemplate thus gives its second argument and not its key.
    if (call.name.find("Sprite") == std::string::npos) return p != slots.end() && p->second.sprite.count(k);
    if (p == slots.end()) return true;
    // SpritePart has two text parameters but only the second is named for a sprite, so the first,
    // a part's name, is passed over.
    if (!p->second.sprite.empty()) return p->second.sprite.count(k) > 0;
    return p->second.all.empty() || p->second.all.count(k) > 0;
}

// Accepts an argument only if it is one complete literal in lower case. "coin" gives coin, while
// "trail_" + skin and "Effect_Key" give an empty string, which callers take as no name.
std::string Literal(const std::string& arg) {
    if (arg.size() > MAX_PARAMETER) return {};
    static const std::regex literal(R"re(^\s*"([a-z][a-z0-9_]*)"\s*$)re");
    std::smatch m;
    return std::regex_match(arg, m, literal) ? m[1].str() : std::string();
}

// Counts from 1. The cleaned text can be used because cleaning keeps each newline.
int LineOf(const std::string& text, size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Needs slots filled from all the code in question beforehand, since a helper unknown at this
// point is judged by its name alone.
void AddReferences(const std::string& cleaned, const std::string& where, const ParameterSlots& slots,
                   std::vector<SpriteReference>& out) {
    for (const Call& call : Calls(cleaned)) {
        for (size_t k = 0; k < call.args.size(); ++k) {
            if (!TakesSprite(call, slots, k)) continue;
            std::string name = Literal(call.args[k].text);
            if (!name.empty())
                out.push_back({name, where + ":" + std::to_string(LineOf(cleaned, call.args[k].offset))});
        }
    }
}

bool IsSource(const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; }

// An absent folder gives an empty list, not an error. Directory iteration has no fixed order, so
// sorting keeps the results the same from run to run. The filter is a plain function pointer, so a
// lambda passed here cannot capture.
std::vector<fs::path> Sorted(const fs::path& folder, bool recursive, bool (*keep)(const fs::path&)) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    if (recursive) {
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file() && keep(e.path())) files.push_back(e.path());
    } else {
        for (const auto& e : fs::directory_iterator(folder))
            if (e.is_regular_file() && keep(e.path())) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool IsJson(const fs::path& p) { return p.extension() == ".json"; }

// With exceptions off, broken text gives a discarded value, for which is_object() is false.
// Callers test that before they read a key.
Json ParseOrNull(const fs::path& file) { return Json::parse(ReadFile(file), nullptr, false); }

void TrackReferences(const Json& doc, const std::string& file, std::vector<SpriteReference>& out) {
    for (const Json& clip : doc.value("clips", Json::array())) {
        // value() throws on anything but an object, so stray entries are passed over first.
        if (!clip.is_object()) continue;
        for (const Json& track : clip.value("tracks", Json::array())) {
            if (!track.is_object() || track.value("property", "") != "sprite") continue;
            std::string where =
                file + ": clip \"" + clip.value("name", "") + "\" track \"" + track.value("path", "") + "\"";
            // A sprite track may switch images several times, and each key with a text value is a
            // reference of its own.
            for (const Json& key : track.value("keys", Json::array()))
                if (key.is_object() && key.contains("value") && key["value"].is_string())
                    out.push_back({key["value"].get<std::string>(), where});
        }
    }
}

void SkeletonReferences(const Json& doc, const std::string& file, std::vector<SpriteReference>& out) {
    // A slot with no attachment, or an empty one, shows nothing at the start and asks for no
    // sprite.
    for (const Json& slot : doc.value("slots", Json::array()))
        if (slot.is_object() && !slot.value("attachment", "").empty())
            out.push_back({slot.value("attachment", ""), file + ": slot \"" + slot.value("name", "") + "\""});
    for (const Json& skin : doc.value("skins", Json::array())) {
        if (!skin.is_object()) continue;
        // Must be a named copy: items() only refers to its object, and a temporary used directly
        // in the loop header could be gone before the first step.
        const Json attachments = skin.value("attachments", Json::object());
        for (const auto& [slot, sprite] : attachments.items())
            if (sprite.is_string() && !sprite.get<std::string>().empty())
                out.push_back({sprite.get<std::string>(),
                               file + ": skin \"" + skin.value("name", "") + "\" slot \"" + slot + "\""});
    }
}

// Searches at any depth, so a sprite key counts wherever it is nested. The place names the file
// and the key but not the path inside: easy/Pattern_Easy_0.json: "sprite".
void KeyedSprites(const Json& node, const std::string& where, std::vector<SpriteReference>& out) {
    if (node.is_array()) {
        for (const Json& item : node) KeyedSprites(item, where, out);
    } else if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (value.is_string() && NamesSprite(key))
                out.push_back({value.get<std::string>(), where + ": \"" + key + "\""});
            KeyedSprites(value, where, out);
        }
    }
}

}  // namespace

// The skin numbers form two ranges, 0 to 21 and 100 to 105, which makes 28. Tests compare both the
// skeleton and the packed records with this list, so a new skin must be added here as well.
std::vector<int> EverySkinIdx() {
    std::vector<int> all;
    for (int i = 0; i <= 21; ++i) all.push_back(i);
    for (int i = 100; i <= 105; ++i) all.push_back(i);
    return all;
}

// Pads to at least two digits: 3 becomes frog_03, and 105 stays frog_105.
std::string SkeletonSkinName(int skinIdx) {
    char name[32];
    std::snprintf(name, sizeof name, "frog_%02d", skinIdx);
    return name;
}

// Knows only the helpers declared in the same text; CodeReferences() is the one that looks across
// files.
std::vector<SpriteReference> TextReferences(const std::string& text, const std::string& where) {
    std::string cleaned = Clean(text);
    ParameterSlots slots;
    AddSlots(cleaned, slots);
    std::vector<SpriteReference> out;
    AddReferences(cleaned, where, slots, out);
    return out;
}

std::vector<SpriteReference> CodeReferences(const fs::path& root, const std::vector<std::string>& folders) {
    // Two passes: a helper declared in one file may be called with a sprite name in another.
    std::vector<std::pair<std::string, std::string>> sources;
    // Each file is read and cleaned once and kept for both passes. Paths are relative to root with
    // forward slashes, so a place reads game/pieces.cpp on any platform.
    for (const std::string& folder : folders)
        for (const fs::path& file : Sorted(root / folder, true, IsSource))
            sources.emplace_back(fs::relative(file, root).generic_string(), Clean(ReadFile(file)));
    ParameterSlots slots;
    for (const auto& [where, cleaned] : sources) AddSlots(cleaned, slots);
    std::vector<SpriteReference> out;
    for (const auto& [where, cleaned] : sources) AddReferences(cleaned, where, slots, out);
    return out;
}

std::vector<SpriteReference> AnimReferences(const fs::path& folder) {
    std::vector<SpriteReference> out;
    for (const fs::path& file : Sorted(folder, false, IsJson)) {
        std::string name = file.filename().string();
        if (name.rfind("example_", 0) == 0) continue;
        Json doc = ParseOrNull(file);
        if (!doc.is_object()) {
            // Reported as if it were a sprite: no image bears this name, so Missing() lists the
            // file and the check fails instead of skipping it.
            out.push_back({"(unreadable JSON)", name});
            continue;
        }
        TrackReferences(doc, name, out);
        SkeletonReferences(doc, name, out);
    }
    return out;
}

std::vector<SpriteReference> SkinReferences(const fs::path& folder) {
    static const char* const PARTS[] = {"head", "eyes", "body", "leg_front", "leg_back"};
    std::vector<SpriteReference> out;
    for (const fs::path& file : Sorted(folder, false, IsJson)) {
        std::string name = file.filename().string();
        if (name.rfind("FrogSkin_", 0) != 0) continue;
        Json doc = ParseOrNull(file);
        // The order of the tests matters, since the key may be read only once the document is
        // known to be an object that has it.
        if (!doc.is_object() || !doc.contains("skinIdx") || !doc["skinIdx"].is_number_integer()) {
            out.push_back({"(unreadable skin record)", name});
            continue;
        }
        int idx = doc["skinIdx"].get<int>();
        // Record 3 asks for five sprites, from frog_03_head to frog_03_leg_back. The trail below
        // uses the bare number, as in trail_103.
        std::string prefix = SkeletonSkinName(idx) + "_";
        for (const char* part : PARTS) out.push_back({prefix + part, name});
        if (doc.value("hasCustomTrail", false)) out.push_back({"trail_" + std::to_string(idx), name});
    }
    return out;
}

std::vector<SpriteReference> PatternReferences(const fs::path& folder) {
    std::vector<SpriteReference> out;
    for (const fs::path& file : Sorted(folder, true, IsJson)) {
        Json doc = ParseOrNull(file);
        KeyedSprites(doc, fs::relative(file, folder).generic_string(), out);
    }
    return out;
}

// The name is the file name without its extension, so coin.svg provides coin. Subfolders are not
// searched.
std::set<std::string> AvailableSprites(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::path& file : Sorted(folder, false, [](const fs::path& p) { return p.extension() == ".svg"; }))
        names.insert(file.stem().string());
    return names;
}

std::vector<std::string> Missing(const std::vector<SpriteReference>& references,
                                 const std::set<std::string>& available) {
    // The set sorts the lines and merges equal ones. A sprite asked for in two places still gives
    // two lines, because the place is part of the text.
    std::set<std::string> lines;
    for (const SpriteReference& r : references)
        if (!available.count(r.name)) lines.insert(r.name + " (" + r.where + ")");
    return {lines.begin(), lines.end()};
}

}  // namespace moonhop::art_check
