/*
 * Checks that the sprite names used in game code and data have drawn images, and that the scanner
 * behind this check can be relied on. The first test scans the real source tree; the second builds
 * a small tree in a temporary folder and compares the full report. Both go through
 * EveryReference(), which joins the four scans, then Missing(), which compares the names with the
 * SVG files present.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tools/art/sprite_references.h"

namespace {

namespace fs = std::filesystem;
using namespace moonhop::art_check;
using moonhop::testing::TempDir;

// Creates the parent folders first, so a test can write nested paths in any order. The qualified
// call picks the support helper, not this function.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    moonhop::testing::WriteFile(file, text);
}

const fs::path SOURCE = MOONHOP_SOURCE_DIR;
const std::vector<std::string> GAME_CODE = {"app",         "frontend", "game",    "playfield",
                                            "progression", "services", "platform"};

// Expects the project's layout below root: the code folders directly in it and the data under
// assets/. The small tree in the second test has to copy that layout.
std::vector<SpriteReference> EveryReference(const fs::path& root, const std::vector<std::string>& code) {
    std::vector<SpriteReference> all = CodeReferences(root, code);
    for (auto more : {AnimReferences(root / "assets/anim"), SkinReferences(root / "assets/data"),
                      PatternReferences(root / "assets/patterns")})
        all.insert(all.end(), more.begin(), more.end());
    return all;
}

bool Has(const std::vector<SpriteReference>& refs, const std::string& name) {
    return std::any_of(refs.begin(), refs.end(), [&](const SpriteReference& r) { return r.name == name; });
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

TEST(SpriteCheck, EverySpriteTheGameNamesIsInTheArt) {
    std::vector<SpriteReference> refs = EveryReference(SOURCE, GAME_CODE);
    // The scan must see the ways the game names sprites, or an empty list would pass: a direct
    // load, a helper's sprite parameter called from a lambda, a skin part, a face and a trail.
    for (const char* known :
         {"coin", "spike", "effect_puff", "frog_00_head", "frog_105_leg_back", "frog_face_die", "trail_103"})
        EXPECT_TRUE(Has(refs, known)) << known << " was not found among the references";
    std::vector<std::string> missing = Missing(refs, AvailableSprites(SOURCE / "assets/art/images"));
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " sprite(s) named but not drawn in assets/art/images:" << Lines(missing);
}

// A small tree with one of every kind of reference, some of them to sprites that are not there.
TEST(SpriteCheck, NamesEveryMissingSpriteAndWhereItIsAsked) {
    TempDir dir;
    WriteFile(dir / "assets/art/images/coin.svg", "<svg/>");
    WriteFile(dir / "assets/art/images/frog_03_head.svg", "<svg/>");
    // These declarations teach the scanner which argument is the sprite: the second in both
    // helpers. That is why "body" in the SpritePart call below is not reported.
    WriteFile(dir / "game/effects.h",
              "Template EffectTemplate(const char* key, const char* spriteName, int count);\n"
              "GameObject& SpritePart(std::string_view name, std::string_view sprite, GameObject* parent);\n");
    WriteFile(dir / "game/pieces.cpp",
              "// LoadSprite(\"in_a_comment\") is not a reference\n"
              "void Build(Object& o) {\n"
              "    AddSprite(o, \"coin\", {1, 1});\n"
              "    archive->LoadSprite(\"no_such_sprite\");\n"
              "    auto t = EffectTemplate(\"Effect_Key\", \"missing_effect\", 3);\n"
              "    auto j = Parse(R\"({\"sprite\": \"inline_json\"})\");\n"
              "    LoadSprite(\"trail_\" + skin);\n"
              "    SpritePart(\"body\", \"missing_moon\", &root);\n"
              "}\n");
    WriteFile(
        dir / "assets/anim/face.json",
        R"({"clips": [{"name": "die", "tracks": [{"path": "face", "property": "sprite", "keys": [{"t": 0, "value": "missing_face"}]}]}]})");
    WriteFile(dir / "assets/anim/broken.json", "{ not json");
    // Files named example_ are left out of the scan, so sample_only must not show up.
    WriteFile(dir / "assets/anim/example_sample.json", R"({"slots": [{"name": "a", "attachment": "sample_only"}]})");
    WriteFile(dir / "assets/data/FrogSkin_3.json",
              R"({"skinIdx": 3, "skinName": "FrogSkin_3", "hasCustomTrail": false})");
    WriteFile(dir / "assets/patterns/easy/Pattern_Easy_0.json",
              R"({"pieces": [{"type": "Deco", "sprite": "missing_deco"}]})");

    std::vector<std::string> missing =
        Missing(EveryReference(dir.Path(), {"game"}), AvailableSprites(dir / "assets/art/images"));

    // Sorted, as Missing() returns its lines. The names that have an image, coin and frog_03_head,
    // are absent, and so are the commented call, the inline JSON and "trail_" + skin, which is no
    // complete literal. Record 3 has no custom trail, so only four frog parts are missing. The
    // numbers after pieces.cpp count lines in the text above, so adding a line there shifts them.
    std::vector<std::string> expected = {
        "(unreadable JSON) (broken.json)",     "frog_03_body (FrogSkin_3.json)",
        "frog_03_eyes (FrogSkin_3.json)",      "frog_03_leg_back (FrogSkin_3.json)",
        "frog_03_leg_front (FrogSkin_3.json)", "missing_deco (easy/Pattern_Easy_0.json: \"sprite\")",
        "missing_effect (game/pieces.cpp:5)",  "missing_face (face.json: clip \"die\" track \"face\")",
        "missing_moon (game/pieces.cpp:8)",    "no_such_sprite (game/pieces.cpp:4)",
    };
    EXPECT_EQ(missing, expected) << Lines(missing);
}

}  // namespace
