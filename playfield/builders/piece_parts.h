#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/math.h"
#include "engine/physics/physics_material.h"

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
class SpriteRenderer;
struct Sprite;
enum class SortingLayer : int;
}  // namespace engine

namespace moonhop::piece_parts {

/// A field of a piece entry, or `fallback` when it is missing or of the wrong kind.
float Number(const nlohmann::json& entry, const char* key, float fallback);
bool Flag(const nlohmann::json& entry, const char* key, bool fallback);
/// A child of `root` named after the entry's type, placed by its x, y and rotation.
engine::GameObject& Place(engine::GameObject& root, const nlohmann::json& entry);
/// A sprite of the images archive, or null when the archive or the picture is missing.
std::shared_ptr<engine::Sprite> LoadPieceSprite(std::string_view name);
/// Draws `sprite` on `object` itself, at its natural size, in that layer and order; without a
/// sprite it adds nothing and returns null.
engine::SpriteRenderer* AddSpriteRenderer(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                                          engine::SortingLayer layer, int order);
/// The same with a sprite of the images archive by name (the archive reports a missing one).
engine::SpriteRenderer* AddSpriteRenderer(engine::GameObject& object, std::string_view sprite,
                                          engine::SortingLayer layer, int order);
/// Draws a sprite of the images archive on `object`, fitted to `size` in an "art" child;
/// skipped, with one message, when missing.
void AddSprite(engine::GameObject& object, std::string_view sprite, engine::Vec2 size);
void AddBox(engine::GameObject& object, engine::Vec2 size, bool trigger, engine::PhysicsMaterial material = {},
            engine::Vec2 offset = {});
void AddCircle(engine::GameObject& object, float radius, bool trigger, engine::PhysicsMaterial material = {});
/// A tiny controller answering the trigger or float `parameter` (a squash, spin or sway).
engine::Animator& AddAnimator(engine::GameObject& object, std::string_view kind);
/// A document of the animation archive (controllers, skeletons); null, reported by the
/// archive, when the archive or the document is missing.
nlohmann::json LoadAnimAsset(std::string_view name);
/// Gives `animator` the controller of that name; without it the animator stays still.
void LoadAnimController(engine::Animator& animator, std::string_view name);

}  // namespace moonhop::piece_parts
