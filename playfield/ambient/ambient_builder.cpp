/*
 * Builds the background life of the scene: pooled fish templates, a bubble emitter carried by the
 * camera, and the pad at the start of the course. Templates take their names from the same key
 * table that BuildAmbient hands on as `fishNames`, so a name picked from that list matches a
 * template made here. Fish or pad art that fails to load leaves the object without a renderer but
 * with its components in place.
 */
#include "playfield/ambient/ambient_builder.h"

#include <iterator>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/look/toggle_objects.h"
#include "playfield/ambient/fish.h"
#include "playfield/ambient/fish_generator.h"
#include "playfield/builders/piece_parts.h"
#include "playfield/pools/object_pool_manager.h"
#include "playfield/pools/pool_keys.h"

namespace moonhop {

namespace {
using engine::Color;
using engine::MinMaxCurve;

// Fish swim in front of the far hills and behind the plants; bubbles just in front of them.
constexpr int ORDER_FISH = -50;
constexpr int ORDER_BUBBLES = -48;
constexpr float FISH_WIDTH = 1.1f;  // world units
// Steps come at most every 0.02 s and advance by one frame's time, so at 60 frames a second
// the fish swim at about half these speeds.
constexpr float FISH_SPEEDS[std::size(pool_keys::FISH)][2] = {{2.0f, 3.2f}, {1.5f, 2.6f}, {2.6f, 4.0f}, {1.2f, 2.0f}};
constexpr float FISH_SCALES[std::size(pool_keys::FISH)] = {1.0f, 0.8f, 0.65f, 1.25f};
constexpr float BUBBLE_EMITTER_HALF_WIDTH = 5.5f;
constexpr float BUBBLE_BELOW_VIEW = 0.5f;
constexpr engine::Vec2 STARTING_POINT_SIZE{3.0f, 0.8f};
constexpr int ORDER_STARTING_POINT = -5;  // behind the frog and the course pieces
constexpr const char* STARTING_POINT_ANIM = "starting_point";

// The sprite is loaded once here and held by the builder function, so fish made from one template
// share it. `kind` indexes the key, scale and speed tables unchecked and must be below the number
// of fish keys.
engine::Template FishTemplate(size_t kind) {
    std::string art = "fish_" + std::to_string(kind);
    std::shared_ptr<engine::Sprite> sprite = piece_parts::LoadPieceSprite(art);
    return {pool_keys::FISH[kind], [sprite, kind](engine::GameObject& root) {
                // The art sits on a child because Fish writes the root's scale, -1 in x to mirror
                // and 1 on disable, which would wipe out the fitted size.
                auto& body = engine::GameObject::Create("art", &root);
                if (sprite && sprite->Size().x > 0) {
                    float scale = FISH_WIDTH * FISH_SCALES[kind] / sprite->Size().x;
                    body.transform().SetLocalScale({scale, scale, 1});
                    auto* renderer =
                        piece_parts::AddSpriteRenderer(body, sprite, engine::SortingLayer::Background, ORDER_FISH);
                    renderer->color = Color{1, 1, 1, 0.85f};  // a touch of water in front of them
                }
                auto& fish = root.AddComponent<Fish>();
                fish.minSpeed = FISH_SPEEDS[kind][0];
                fish.maxSpeed = FISH_SPEEDS[kind][1];
            }};
}
}  // namespace

std::vector<engine::Template> FishTemplates() {
    std::vector<engine::Template> templates;
    for (size_t kind = 0; kind < std::size(pool_keys::FISH); ++kind) templates.push_back(FishTemplate(kind));
    return templates;
}

engine::ParticleSystem& BuildBubbles(engine::GameObject& cameraObject, float viewHalfHeight) {
    auto& emitter = engine::GameObject::Create("Bubble", &cameraObject);
    // Emission starts out of sight, so bubbles drift into view: with a half height of 5 the
    // emitter hangs at local y -5.5.
    emitter.transform().SetLocalPosition({0, -viewHalfHeight - BUBBLE_BELOW_VIEW, 0});
    auto& bubbles = emitter.AddComponent<engine::ParticleSystem>();
    bubbles.playOnAwake = false;
    bubbles.loop = true;
    bubbles.duration = 5;
    bubbles.maxParticles = 80;
    bubbles.rateOverTime = MinMaxCurve::FromConstant(3);
    // At 3 a second and at most 22 s of life, about 66 bubbles at most are alive at once, below
    // the cap of 80.
    bubbles.startLifetime = MinMaxCurve::FromTwoConstants(14, 22);
    bubbles.startSpeed = MinMaxCurve::FromTwoConstants(0.8f, 1.5f);
    bubbles.startSize = MinMaxCurve::FromTwoConstants(0.12f, 0.38f);
    bubbles.shape = engine::ParticleSystem::Shape::Cone;
    bubbles.radius = BUBBLE_EMITTER_HALF_WIDTH;
    bubbles.angle = 6;
    // The emitter moves with the camera, but bubbles already out keep their place in the world and
    // slide past as the view climbs.
    bubbles.simulationSpace = engine::ParticleSystem::Space::World;
    bubbles.colorOverLifetimeEnabled = true;
    // Times are fractions of a bubble's life: one living 20 s fades in over 2 s and out over its
    // last 4 s, so it neither pops in nor out.
    bubbles.colorOverLifetime = {{{0.0f, Color{1, 1, 1, 0}},
                                  {0.1f, Color{1, 1, 1, 0.8f}},
                                  {0.8f, Color{1, 1, 1, 0.6f}},
                                  {1.0f, Color{1, 1, 1, 0}}}};
    bubbles.sprite = piece_parts::LoadPieceSprite("bubble");
    bubbles.sortingLayer = engine::SortingLayer::Background;
    bubbles.sortingOrder = ORDER_BUBBLES;
    bubbles.Stop(true);
    return bubbles;
}

ToggleObjects& BuildStartingPoint(float y) {
    auto& root = engine::GameObject::Create("StartingPoint");
    root.transform().SetPosition({0, y, 0});
    auto& art = engine::GameObject::Create("art", &root);
    // "art" is what the clips scale; "sprite" under it is fitted to the pad's size.
    auto& fitted = engine::GameObject::Create("sprite", &art);
    if (auto sprite = piece_parts::LoadPieceSprite("starting_point"); sprite && sprite->Size().x > 0) {
        // Each axis is fitted on its own, so the picture is stretched to exactly 3 by 0.8 units: a
        // 6 by 2 sprite gets 0.5 and 0.4.
        fitted.transform().SetLocalScale(
            {STARTING_POINT_SIZE.x / sprite->Size().x, STARTING_POINT_SIZE.y / sprite->Size().y, 1});
        piece_parts::AddSpriteRenderer(fitted, sprite, engine::SortingLayer::Default, ORDER_STARTING_POINT);
    }
    auto& animator = root.AddComponent<engine::Animator>();
    piece_parts::LoadAnimController(animator, STARTING_POINT_ANIM);
    auto& toggle = root.AddComponent<ToggleObjects>();
    toggle.startingObj.Reset(&art);
    toggle.anim.Reset(&animator);
    return toggle;
}

Ambient BuildAmbient(engine::GameObject& cameraObject, float viewHalfHeight) {
    engine::GameObject::Create("FishGenerator").AddComponent<FishGenerator>();
    Ambient built;
    built.fishNames.assign(std::begin(pool_keys::FISH), std::end(pool_keys::FISH));
    // The pool manager is looked up at each call, so the function holds no pointer that could go
    // stale; without a manager it does nothing.
    built.freeFish = [](engine::GameObject& fish) {
        if (auto* pools = ObjectPoolManager::Instance()) pools->Free(&fish);
    };
    built.bubble = &BuildBubbles(cameraObject, viewHalfHeight);
    return built;
}

}  // namespace moonhop
