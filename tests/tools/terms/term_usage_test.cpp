// Every term the game asks the table for must be in it: a missing one would show its raw key
// on screen. The scan reads the sources the way the code passes terms (the term parameter of
// the text calls and of the screens' own helpers, constants named for terms), and the terms
// built at run time are listed here from the values they are built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/csv.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "support/temp_dir.h"
#include "tools/art/sprite_references.h"

namespace {

namespace fs = std::filesystem;
using moonhop::testing::ReadFile;

const fs::path SOURCE_DIR = MOONHOP_SOURCE_DIR;
// Where the game's own code lives; the engine only contributes the text calls themselves.
const std::vector<std::string> GAME_FOLDERS = {"app",         "frontend", "game",    "playfield",
                                               "progression", "services", "platform"};
const std::vector<std::string> ENGINE_TEXT_HEADERS = {"engine/text/localization.h", "engine/text/localized_text.h",
                                                      "engine/ui/ui_text.h"};

struct TermUse {
    std::string term;
    std::string file;
    int line = 0;
    bool isPrefix = false;  // a literal that a run-time value is appended to
};

/// Which argument of a named call is a term (by position), found from the parameter name.
using TermCalls = std::map<std::string, std::set<size_t>>;

/// The text with comments blanked out (line breaks kept, so line numbers stay right) and
/// string and character literals left intact.
std::string StripComments(const std::string& text) {
    std::string out = text;
    size_t i = 0;
    while (i < out.size()) {
        char c = out[i];
        if (c == '"' || c == '\'') {
            for (++i; i < out.size() && out[i] != c; ++i)
                if (out[i] == '\\') ++i;
            ++i;
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            for (; i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/'); ++i)
                if (out[i] != '\n') out[i] = ' ';
            if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
            i += 2;
        } else {
            ++i;
        }
    }
    return out;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

/// The top-level arguments of the call whose "(" is at `open`; empty when unbalanced.
std::vector<std::string> CallArguments(const std::string& code, size_t open) {
    std::vector<std::string> args;
    std::string current;
    int depth = 0;
    for (size_t i = open; i < code.size(); ++i) {
        char c = code[i];
        if (c == '"' || c == '\'') {
            size_t start = i;
            for (++i; i < code.size() && code[i] != c; ++i)
                if (code[i] == '\\') ++i;
            current += code.substr(start, i - start + 1);
            continue;
        }
        if (c == '(' || c == '[' || c == '{') {
            if (depth++ == 0) continue;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                args.push_back(Trim(current));
                return args;
            }
        } else if (c == ',' && depth == 1) {
            args.push_back(Trim(current));
            current.clear();
            continue;
        }
        current += c;
    }
    return {};
}

int LineOf(const std::string& code, size_t pos) {
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<long>(pos), '\n'));
}

/// Functions that take a term: any declaration with a parameter named `term`.
void CollectTermCalls(const std::string& code, TermCalls& calls) {
    static const std::regex name(R"(\b([A-Za-z_]\w*)\s*\()");
    static const std::regex termParam(R"((\w|[&*>])\s+term(\s*=.*)?$)");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), name); it != std::sregex_iterator(); ++it) {
        size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
        auto args = CallArguments(code, open);
        for (size_t a = 0; a < args.size(); ++a)
            if (std::regex_search(args[a], termParam)) calls[(*it)[1]].insert(a);
    }
}

/// "…" alone is a term; "…" + something is a prefix completed at run time.
bool LiteralOf(const std::string& arg, std::string& literal, bool& isPrefix) {
    static const std::regex pure(R"re(^"([^"\\]*)"$)re");
    static const std::regex prefix(R"re(^(?:std::string\s*\(\s*)?"([^"\\]*)"\s*\)?\s*\+)re");
    std::smatch m;
    if (std::regex_match(arg, m, pure)) {
        literal = m[1];
        isPrefix = false;
        return true;
    }
    if (std::regex_search(arg, m, prefix)) {
        literal = m[1];
        isPrefix = true;
        return true;
    }
    return false;
}

/// The terms one source text uses, through the given term-taking calls and term constants.
std::vector<TermUse> ScanSource(const std::string& text, const std::string& file, const TermCalls& calls) {
    std::string code = StripComments(text);
    std::vector<TermUse> uses;
    static const std::regex name(R"(\b([A-Za-z_]\w*)\s*\()");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), name); it != std::sregex_iterator(); ++it) {
        auto found = calls.find((*it)[1]);
        if (found == calls.end()) continue;
        size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
        auto args = CallArguments(code, open);
        for (size_t index : found->second) {
            std::string literal;
            bool isPrefix = false;
            if (index < args.size() && LiteralOf(args[index], literal, isPrefix))
                uses.push_back({literal, file, LineOf(code, open), isPrefix});
        }
    }
    // TERM as a word of the name (SELECT_TERM, TERM_PLAY), not inside one (DETERMINISTIC).
    static const std::regex constant(R"re(\b(?:[A-Z0-9]+_)*TERM(?:_[A-Z0-9]+)*\s*(?:=|\{)\s*"([^"\\]*)")re");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), constant); it != std::sregex_iterator(); ++it)
        uses.push_back({(*it)[1], file, LineOf(code, static_cast<size_t>(it->position(0))), false});
    return uses;
}

std::vector<fs::path> GameSources() {
    std::vector<fs::path> files;
    for (const auto& folder : GAME_FOLDERS) {
        if (!fs::exists(SOURCE_DIR / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(SOURCE_DIR / folder)) {
            auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

/// Every term use in the game's sources. Helpers declared in a header count everywhere,
/// helpers of one source file only there (file-local names repeat across screens).
std::vector<TermUse> ScanGame() {
    TermCalls shared;
    for (const auto& header : ENGINE_TEXT_HEADERS)
        CollectTermCalls(StripComments(ReadFile(SOURCE_DIR / header)), shared);
    auto files = GameSources();
    for (const auto& file : files)
        if (file.extension() == ".h") CollectTermCalls(StripComments(ReadFile(file)), shared);
    std::vector<TermUse> uses;
    for (const auto& file : files) {
        std::string text = ReadFile(file);
        TermCalls calls = shared;
        if (file.extension() == ".cpp") CollectTermCalls(StripComments(text), calls);
        auto found = ScanSource(text, fs::relative(file, SOURCE_DIR).string(), calls);
        uses.insert(uses.end(), found.begin(), found.end());
    }
    return uses;
}

struct TermTable {
    std::vector<std::string> languages;
    std::map<std::string, std::vector<std::string>> texts;
};

TermTable LoadTable() {
    auto csv = engine::ParseCsv(ReadFile(SOURCE_DIR / "assets/i18n/terms.csv"));
    EXPECT_EQ(csv.error, "") << "line " << csv.errorLine;
    TermTable table;
    if (csv.rows.empty()) return table;
    table.languages.assign(csv.rows[0].begin() + 1, csv.rows[0].end());
    for (size_t r = 1; r < csv.rows.size(); ++r)
        table.texts[csv.rows[r][0]].assign(csv.rows[r].begin() + 1, csv.rows[r].end());
    return table;
}

// ---- terms made at run time, listed from what they are made of ----

std::vector<int> SkinIndices() {
    const std::vector<int> shipped = moonhop::art_check::EverySkinIdx();
    std::set<int> indices(shipped.begin(), shipped.end());
    // A skin record added later needs its name too.
    static const std::regex record(R"(FrogSkin_(\d+)\.json)");
    for (const auto& entry : fs::directory_iterator(SOURCE_DIR / "assets/data")) {
        std::smatch m;
        std::string name = entry.path().filename().string();
        if (std::regex_match(name, m, record)) indices.insert(std::stoi(m[1]));
    }
    return {indices.begin(), indices.end()};
}

/// Prefixes the code completes at run time, with the endings it completes them with.
std::map<std::string, std::vector<std::string>> RunTimeTerms() {
    std::map<std::string, std::vector<std::string>> made;
    for (int index : SkinIndices()) made["Skin_name_"].push_back(std::to_string(index));
    // The mission tile names a mission by its member's name and describes the three goals
    // with "{0}_info".
    made["DailyMission_tile_"] = {"JUMP", "BOOST", "CLEAR", "COMPLETE"};
    made[""] = {"JUMP_info", "BOOST_info", "CLEAR_info"};
    return made;
}

// ---- the scanner itself: it must see each way a term is passed, and nothing in comments ----

TEST(TermScan, FindsTermsInEveryWayTheCodePassesThem) {
    const std::string source = R"cpp(
        namespace {
        // Message(card, "Commented_out") must not count.
        engine::UiText& Message(engine::GameObject& card, const char* term) { return Label(card, term); }
        constexpr const char* SELECT_TERM = "Const_term";
        constexpr const char* DETERMINISTIC = "Not_a_term";
        }  // namespace
        void Build() {
            label.SetTerm("Set_term");
            auto text = engine::Localization::Instance().Translate("Translate_term") + " 3";
            auto other = loc.TranslateIn(ToString(language), "In_term");
            Message(card, "Helper_term");
            kit::WordButton(gm, "NotATerm", &row, colors::PRIMARY, {10, 20}, {0, -5}, "Button_term", false,
                            [&gm] { gm.Go(1, 2); });
            skinName.SetText(engine::Localization::Instance().Translate(std::string("Prefix_") + std::to_string(i)));
            /* SetTerm("Block_comment") */
        }
    )cpp";
    TermCalls calls;
    CollectTermCalls(StripComments(ReadFile(SOURCE_DIR / "engine/text/localization.h")), calls);
    CollectTermCalls(StripComments(ReadFile(SOURCE_DIR / "engine/ui/ui_text.h")), calls);
    CollectTermCalls(
        "engine::Button& WordButton(GameManager& gm, const std::string& name, engine::GameObject* parent,"
        " engine::Color color, engine::Vec2 size, engine::Vec2 position, const std::string& term,"
        " bool isClose, std::function<void()> onClick, engine::UiText** label = nullptr);",
        calls);
    CollectTermCalls(StripComments(source), calls);
    EXPECT_EQ(calls["WordButton"], std::set<size_t>{6});
    EXPECT_EQ(calls["Message"], std::set<size_t>{1});

    std::map<std::string, TermUse> found;
    for (const auto& use : ScanSource(source, "fixture.cpp", calls)) found[use.term] = use;
    std::set<std::string> terms;
    for (const auto& [term, use] : found) terms.insert(term);
    EXPECT_EQ(terms, (std::set<std::string>{"Const_term", "Set_term", "Translate_term", "In_term", "Helper_term",
                                            "Button_term", "Prefix_"}));
    EXPECT_EQ(found["Set_term"].line, 9);
    EXPECT_EQ(found["Button_term"].line, 13);
    EXPECT_TRUE(found["Prefix_"].isPrefix);
    EXPECT_FALSE(found["Translate_term"].isPrefix);
}

// ---- the game's own sources against the table ----

TEST(TermUsage, EveryTermTheCodeUsesIsInTheTable) {
    TermTable table = LoadTable();
    ASSERT_FALSE(table.texts.empty());
    auto uses = ScanGame();
    auto made = RunTimeTerms();

    // The scan must reach the screens at all, or an empty result would pass.
    std::set<std::string> seen;
    for (const auto& use : uses) seen.insert(use.term);
    for (const char* known : {"Menu_play", "Options_sound", "Skins_selectButton", "Limit_RewardedAd", "LanguageName"})
        EXPECT_TRUE(seen.count(known)) << "the scan no longer finds \"" << known
                                       << "\"; has the way terms are passed changed?";

    for (const auto& use : uses) {
        if (use.isPrefix) {
            EXPECT_TRUE(made.count(use.term)) << use.file << ":" << use.line << ": term built at run time from \""
                                              << use.term << "\"; list its endings in RunTimeTerms()";
            continue;
        }
        EXPECT_TRUE(table.texts.count(use.term))
            << use.file << ":" << use.line << ": term \"" << use.term << "\" is not in assets/i18n/terms.csv";
    }
}

TEST(TermUsage, TermsMadeAtRunTimeAreInTheTable) {
    TermTable table = LoadTable();
    for (const auto& [prefix, endings] : RunTimeTerms())
        for (const auto& ending : endings)
            EXPECT_TRUE(table.texts.count(prefix + ending)) << "term \"" << prefix + ending << "\" is not in the table";
}

// ---- the texts themselves ----

std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex braces(R"(\{(\w+)\})");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), braces); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// A translation that drops or renames a placeholder would show the raw braces or lose the number.
TEST(TermTable, EveryLanguageKeepsThePlaceholdersOfEnglish) {
    TermTable table = LoadTable();
    ASSERT_FALSE(table.languages.empty());
    ASSERT_EQ(table.languages[0], "ENGLISH");
    for (const auto& [term, texts] : table.texts) {
        auto english = Placeholders(texts[0]);
        for (size_t l = 1; l < texts.size() && l < table.languages.size(); ++l)
            EXPECT_EQ(Placeholders(texts[l]), english) << "term \"" << term << "\" in " << table.languages[l];
    }
}

TEST(TermTable, TextsHaveNoStrayWhitespace) {
    TermTable table = LoadTable();
    for (const auto& [term, texts] : table.texts)
        for (size_t l = 0; l < texts.size() && l < table.languages.size(); ++l)
            EXPECT_EQ(texts[l], Trim(texts[l])) << "term \"" << term << "\" in " << table.languages[l];
}

// A character no shipped font can draw shows as a box; each language is drawn with its own
// regional face, so every text is laid out the way its language draws it.
TEST(TermTable, EveryTextHasAGlyphForEveryCharacter) {
    engine::FontLibrary::Instance().SetFolder(MOONHOP_BIN_DIR "/fonts");
    TermTable table = LoadTable();
    for (const auto& [term, texts] : table.texts) {
        for (size_t l = 0; l < texts.size() && l < table.languages.size(); ++l) {
            engine::TextStyle style;
            style.fontSize = 32;
            style.language = table.languages[l];
            auto layout = engine::TextLayout::Build(texts[l], style);
            EXPECT_EQ(layout.MissingGlyphs(), 0)
                << "term \"" << term << "\" in " << table.languages[l] << ": " << texts[l];
        }
    }
}

}  // namespace

// A word that stands for two different things the player can do ("Weiter" for revive, continue
// and resume) leaves the player guessing which button does what. Terms of one action (the daily
// reward's claim and the mission's collect) may share their word.
TEST(TermTable, NoTwoActionsShareOneWord) {
    const std::pair<const char*, const char*> actions[] = {
        {"Menu_play", "play"},
        {"Menu_options", "options"},
        {"Menu_skins", "skins"},
        {"Menu_achievements", "achievements"},
        {"Pause_resume", "resume"},
        {"Pause_home", "home"},
        {"GameOver_revive", "revive"},
        {"GameOver_tapToContinue", "decline the revive"},
        {"Common_continue", "next stage"},
        {"Skins_selectButton", "select"},
        {"Skins_random", "random buy"},
        {"Purchase_buy", "buy"},
        {"Common_cancel", "cancel"},
        {"CoinOffer_watch", "watch"},
        {"Common_yes", "yes"},
        {"Common_no", "no"},
        {"Common_ok", "ok"},
        {"DailyReward_claim", "take a reward"},
        {"DailyMission_tile_COMPLETE", "take a reward"},
        {"Options_language", "language"},
        {"Options_credits", "credits"},
        {"Ad_skip", "skip"},
        {"Ad_close", "close"},
        {"Ad_playFree", "install"},
    };
    TermTable table = LoadTable();
    auto word = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::tolower(c)) : c; });
        for (const char* mark : {"！", "!", " "}) {
            while (text.size() >= std::strlen(mark) && text.ends_with(mark))
                text.resize(text.size() - std::strlen(mark));
        }
        return text;
    };
    for (size_t lang = 0; lang < table.languages.size(); ++lang) {
        std::map<std::string, std::pair<std::string, std::string>> seen;  // word -> action, term
        for (const auto& [term, action] : actions) {
            ASSERT_TRUE(table.texts.count(term)) << term;
            auto [it, fresh] = seen.emplace(word(table.texts[term][lang]), std::pair{action, term});
            EXPECT_TRUE(fresh || it->second.first == action)
                << table.languages[lang] << ": \"" << it->first << "\" is both " << it->second.second << " ("
                << it->second.first << ") and " << term << " (" << action << ")";
        }
    }
}
