#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace moonhop::art_check {

/// A sprite name the game asks for, and where it asks ("playfield/x.cpp:12", "moon.json: …").
struct SpriteReference {
    std::string name;
    std::string where;
};

/// Sprite names written as string literals in game code: the arguments in the place of a text
/// parameter named like "sprite" or "icon" of any function declared in the scanned code, and
/// for functions whose name holds "Sprite" (LoadSprite, AddSprite, …) their only text
/// parameters, or any literal argument when they are declared elsewhere (the engine).
/// Names built at run time ("trail_" + n) are not literals; their families come from the data.
std::vector<SpriteReference> CodeReferences(const std::filesystem::path& root, const std::vector<std::string>& folders);

/// The same, over one piece of source text (for a single file and for fixtures).
std::vector<SpriteReference> TextReferences(const std::string& text, const std::string& where);

/// Sprite keys of every controller track and every skeleton attachment in a folder of
/// animation JSON ("example_*" samples skipped). A file that is not valid JSON is a reference
/// to nothing that can be found, so it is reported as one.
std::vector<SpriteReference> AnimReferences(const std::filesystem::path& folder);

/// Every rig part of every skin record in a folder of skin data (FrogSkin_*.json), and the
/// trail particle of every skin with a custom trail.
std::vector<SpriteReference> SkinReferences(const std::filesystem::path& folder);

/// String values under keys that hold "sprite" anywhere in a folder tree of pattern JSON.
std::vector<SpriteReference> PatternReferences(const std::filesystem::path& folder);

/// Stems of the SVG sprites in a folder.
std::set<std::string> AvailableSprites(const std::filesystem::path& folder);

/// "name (where)" for each reference whose name is not available, sorted, each name once per place.
std::vector<std::string> Missing(const std::vector<SpriteReference>& references,
                                 const std::set<std::string>& available);

/// Every skin number the game ships: the ordinary skins 0–21 and the special skins 100–105.
std::vector<int> EverySkinIdx();

/// The skin's name as the frog's skeleton knows it: frog_00 … frog_09, frog_10, …, frog_100.
std::string SkeletonSkinName(int skinIdx);

}  // namespace moonhop::art_check
