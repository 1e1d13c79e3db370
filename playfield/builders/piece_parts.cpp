/*
 * Supplies the steps the piece builders share: reading optional JSON fields, placing an object,
 * loading pictures and animation data, and adding sprites, colliders and animators. A piece keeps
 * its collider on its own object and its picture in an "art" child, and the built-in controllers
 * animate only "art", so a squash or spin leaves the collider unchanged. Missing assets are
 * tolerated: the piece is still built, without the picture or controller concerned.
 */
#include "playfield/builders/piece_parts.h"

#include <map>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/asset_archive.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace moonhop::piece_parts {

// Integers count as numbers, but a string such as "3" does not and gives the fallback. An entry
// that is not an object finds no key and gives it as well.
float Number(const nlohmann::json& entry, const char* key, float fallback) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_number() ? it->get<float>() : fallback;
}

// Only true and false are accepted; a 1 or 0 gives the fallback.
bool Flag(const nlohmann::json& entry, const char* key, bool fallback) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A missing "type" names the object "Piece". The entry must be an object and "type", if present, a
// string, because value() throws otherwise.
engine::GameObject& Place(engine::GameObject& root, const nlohmann::json& entry) {
    auto& piece = engine::GameObject::Create(entry.value("type", std::string("Piece")), &root);
    piece.transform().SetLocalPosition({Number(entry, "x", 0), Number(entry, "y", 0), 0});
    piece.transform().SetLocalRotation(Number(entry, "rotation", 0));
    return piece;
}

// A default-made JSON value is null, so an archive that does not open looks the same to the caller
// as a null document.
nlohmann::json LoadAnimAsset(std::string_view name) {
    auto archive = engine::AssetArchive::Open("assetbundle/anim");
    return archive && archive->IsOpen() ? archive->LoadJson(name) : nlohmann::json();
}

// On a null document the animator is not touched and keeps the controller it already has, if any.
void LoadAnimController(engine::Animator& animator, std::string_view name) {
    if (nlohmann::json json = LoadAnimAsset(name); !json.is_null()) animator.LoadController(json, name);
}

std::shared_ptr<engine::Sprite> LoadPieceSprite(std::string_view name) {
    auto archive = engine::AssetArchive::Open("assetbundle/images");
    if (!archive) return nullptr;
    // Asked first, so a missing picture costs one warning here rather than an error per copy.
    auto atlas = archive->LoadAtlas();
    // Being in the atlas or being an entry of the archive is enough; the atlas may itself be
    // missing.
    bool present = (atlas && atlas->Get(std::string(name))) || archive->Contains(name);
    return present ? archive->LoadSprite(name) : nullptr;
}

engine::SpriteRenderer* AddSpriteRenderer(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                                          engine::SortingLayer layer, int order) {
    if (!sprite) return nullptr;
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingLayer = layer;
    renderer.sortingOrder = order;
    return &renderer;
}

engine::SpriteRenderer* AddSpriteRenderer(engine::GameObject& object, std::string_view sprite,
                                          engine::SortingLayer layer, int order) {
    // A name that cannot be resolved arrives as null, for which the other overload adds no
    // renderer.
    return AddSpriteRenderer(object, LoadPieceSprite(sprite), layer, order);
}

void AddSprite(engine::GameObject& object, std::string_view spriteName, engine::Vec2 size) {
    // "art" is what the piece's animator moves; "sprite" under it is fitted to the piece's size.
    auto& art = engine::GameObject::Create("art", &object);
    // "art" is made before the picture is looked up, so the controllers' "art" tracks have an
    // object to move even when the sprite is missing.
    auto sprite = LoadPieceSprite(spriteName);
    // An empty size is treated as missing because the scale below divides by it.
    if (!sprite || sprite->Size().x <= 0 || sprite->Size().y <= 0) {
        engine::log::Once(
            "piece sprite " + std::string(spriteName), engine::LogLevel::Warning,
            "course piece sprite \"" + std::string(spriteName) + "\" is missing; the piece is drawn without it");
        return;
    }
    auto& fitted = engine::GameObject::Create("sprite", &art);
    engine::Vec2 natural = sprite->Size();
    // A picture 2 by 1 fitted to a size of 3 by 2 gets the scale 1.5 by 2. The shift after it
    // cancels the pivot: a pivot at the bottom, y 0, with height 2 moves the sprite by (0 - 0.5) *
    // 2 = -1, so its base lies on the piece's lower edge.
    fitted.transform().SetLocalScale({size.x / natural.x, size.y / natural.y, 1});
    // The sprite's pivot may sit off its centre (a base, a top); the piece's origin is its centre.
    fitted.transform().SetLocalPosition({(sprite->pivot.x - 0.5f) * size.x, (sprite->pivot.y - 0.5f) * size.y, 0});
    AddSpriteRenderer(fitted, sprite, engine::SortingLayer::Default, 0);
}

void AddBox(engine::GameObject& object, engine::Vec2 size, bool trigger, engine::PhysicsMaterial material,
            engine::Vec2 offset) {
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    box.SetMaterial(material);
    box.SetOffset(offset);
}

// Has no offset parameter, so the circle stays on the object's origin, which is also the centre of
// a fitted picture.
void AddCircle(engine::GameObject& object, float radius, bool trigger, engine::PhysicsMaterial material) {
    auto& circle = object.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(radius);
    circle.SetTrigger(trigger);
    circle.SetMaterial(material);
}

namespace {
// The small controllers the pieces answer: a squash on a boost, a coin's spin, the goal's
// pulse and a creeper's sway.
const char* ControllerText(std::string_view kind) {
    // The squash begins at its widest, 1.25 by 0.6, and eases out to normal over 0.3. "toSelf"
    // lets a new trigger restart it midway, and the exit time of 1 returns it to idle at the
    // clip's end.
    if (kind == "jump") {
        return R"({"parameters": [{"name": "jump", "type": "trigger"}],
          "clips": [{"name": "squash", "length": 0.3, "tracks": [{"path": "art", "property": "scale",
            "keys": [{"t": 0, "value": [1.25, 0.6]}, {"t": 0.3, "value": [1, 1]}]}]}],
          "states": [{"name": "idle"}, {"name": "squash", "clip": "squash"}], "defaultState": "idle",
          "transitions": [{"from": "any", "to": "squash", "trigger": "jump", "toSelf": true},
                          {"from": "squash", "to": "idle", "exitTime": 1}]})";
    }
    // No trigger here: the looping spin is the default state, and its "speed" parameter starts at
    // 1. Narrowing "art" to a quarter of its width and back gives the look of a turning coin.
    if (kind == "speed") {
        return R"({"parameters": [{"name": "speed", "type": "float", "default": 1}],
          "clips": [{"name": "spin", "length": 1, "loop": true, "tracks": [{"path": "art", "property": "scale",
            "keys": [{"t": 0, "value": [1, 1]}, {"t": 0.5, "value": [0.25, 1]}, {"t": 1, "value": [1, 1]}]}]}],
          "states": [{"name": "spin", "clip": "spin", "speedParameter": "speed"}], "defaultState": "spin"})";
    }
    // The same shape as the jump controller, but the pulse starts at three times the height and
    // takes 0.5 to settle.
    if (kind == "goal") {
        return R"({"parameters": [{"name": "goal", "type": "trigger"}],
          "clips": [{"name": "pulse", "length": 0.5, "tracks": [{"path": "art", "property": "scale",
            "keys": [{"t": 0, "value": [1, 3]}, {"t": 0.5, "value": [1, 1]}]}]}],
          "states": [{"name": "idle"}, {"name": "pulse", "clip": "pulse"}], "defaultState": "idle",
          "transitions": [{"from": "any", "to": "pulse", "trigger": "goal", "toSelf": true},
                          {"from": "pulse", "to": "idle", "exitTime": 1}]})";
    }
    // Reached for every other kind, so a misspelt kind gets this sway controller and its "wave"
    // trigger instead of an error.
    return R"({"parameters": [{"name": "wave", "type": "trigger"}],
          "clips": [{"name": "sway", "length": 0.8, "tracks": [{"path": "art", "property": "rotation",
            "keys": [{"t": 0, "value": 0}, {"t": 0.2, "value": 10}, {"t": 0.5, "value": -6}, {"t": 0.8, "value": 0}]}]}],
          "states": [{"name": "idle"}, {"name": "sway", "clip": "sway"}], "defaultState": "idle",
          "transitions": [{"from": "any", "to": "sway", "trigger": "wave", "toSelf": true},
                          {"from": "sway", "to": "idle", "exitTime": 1}]})";
}
}  // namespace

engine::Animator& AddAnimator(engine::GameObject& object, std::string_view kind) {
    // Controllers never change once made, so every piece of a kind shares one.
    static std::map<std::string, std::shared_ptr<const engine::AnimatorController>, std::less<>> controllers;
    // The map's transparent comparison allows a lookup by string view; a string is built only when
    // a kind is seen for the first time.
    auto it = controllers.find(kind);
    if (it == controllers.end()) {
        std::string source = "course piece controller \"" + std::string(kind) + "\"";
        it = controllers.emplace(std::string(kind), engine::AnimatorController::FromText(ControllerText(kind), source))
                 .first;
    }
    return object.AddComponent<engine::Animator>(it->second);
}

}  // namespace moonhop::piece_parts
