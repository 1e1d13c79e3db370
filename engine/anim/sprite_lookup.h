#pragma once
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

struct Sprite;

/// Finds a sprite by name for skeleton attachments and clip sprite tracks. The asset layer
/// installs one that reads its atlases; tests install their own.
using SpriteLookup = std::function<std::shared_ptr<Sprite>(std::string_view name)>;

/// Returns the previous lookup.
SpriteLookup SetSpriteLookup(SpriteLookup lookup);
bool HasSpriteLookup();
/// Null when no lookup is installed or it knows no such sprite.
std::shared_ptr<Sprite> LookUpSprite(std::string_view name);

}  // namespace engine
