/*
 * Assembles the moon from plain game objects, then wires the parts into the Moon component.
 * BuildMoon works out the moon's position first, because the camera anchor, the root and the egg
 * all derive from it. The egg and the sparkles hang under the root and move with it, while the
 * ring has no parent and is placed at the frog's start. Egg, sparkles and ring are built switched
 * off, so they need activating before they show.
 */
#include "playfield/moon/moon_builder.h"

#include <memory>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "playfield/builders/piece_parts.h"
#include "playfield/frog/frog.h"
#include "playfield/moon/moon.h"
#include "playfield/moon/ring_light.h"

namespace moonhop {

namespace {
using engine::GameObject;
constexpr float COLLIDER_RADIUS = 1.6f;
constexpr float EGG_SCALE = 1.25f;
/// The egg stands on the starting point, its base at the frog's feet.
constexpr float EGG_BASE_Y = Frog::INIT_POS.y - 0.5f;
constexpr float RING_SIZE = 1.2f;
constexpr int BODY_ORDER = -5;

GameObject& SpritePart(std::string_view name, std::string_view sprite, GameObject* parent, engine::SortingLayer layer,
                       int order) {
    auto& part = GameObject::Create(std::string(name), parent);
    piece_parts::AddSpriteRenderer(part, sprite, layer, order);
    return part;
}

void BuildEgg(GameObject& moon, float moonY) {
    auto& egg = GameObject::Create("egg", &moon);
    // The egg is a child of the moon, so the moon's height is subtracted to keep the egg's world
    // height: with the moon 1 unit lower, the local y comes out 1 larger.
    egg.transform().SetLocalPosition({0, EGG_BASE_Y - moonY, 0});
    egg.transform().SetLocalScale({EGG_SCALE, EGG_SCALE, 1});
    SpritePart("whole", "egg", &egg, engine::SortingLayer::Foreground, 2);
    // The halves start hidden so that switching the egg on shows only the whole shell.
    SpritePart("shell_left", "egg_shell_left", &egg, engine::SortingLayer::Foreground, 2).SetActive(false);
    SpritePart("shell_right", "egg_shell_right", &egg, engine::SortingLayer::Foreground, 2).SetActive(false);
    egg.SetActive(false);
}

GameObject& BuildParticles(GameObject& moon) {
    auto& sparkle = GameObject::Create("MoonParticle", &moon);
    auto& particles = sparkle.AddComponent<engine::ParticleSystem>();
    particles.loop = true;
    // At 18 sparks a second living 1.2 seconds, about 22 are alive at once, and each covers 1.5 *
    // 1.2 = 1.8 units.
    particles.rateOverTime = engine::MinMaxCurve::FromConstant(18);
    particles.startLifetime = engine::MinMaxCurve::FromConstant(1.2f);
    particles.startSpeed = engine::MinMaxCurve::FromConstant(1.5f);
    particles.startSize = engine::MinMaxCurve::FromConstant(0.35f);
    particles.shape = engine::ParticleSystem::Shape::Circle;
    particles.radius = 1.8f;
    particles.sprite = piece_parts::LoadPieceSprite("effect_spark");
    particles.sortingLayer = engine::SortingLayer::Effect;
    sparkle.SetActive(false);
    return sparkle;
}

GameObject& BuildRing() {
    auto& ring = SpritePart("RingLight", "moon_ring", nullptr, engine::SortingLayer::Effect, 0);
    ring.transform().SetPosition(Frog::INIT_POS);
    // The pulse scales the ring up to 2.5, so its picture is drawn one unit wide at scale 1.
    auto* renderer = ring.GetComponent<engine::SpriteRenderer>();
    if (renderer && renderer->sprite->region.width > 0) {
        // The sprite is copied because changing pixelsPerUnit on a shared one would resize it for
        // its other holders.
        auto unit = std::make_shared<engine::Sprite>(*renderer->sprite);
        // A region 240 pixels wide gives 240 / 1.2 = 200 pixels per unit: 1.2 units wide at scale
        // 1, and 3 units at scale 2.5.
        unit->pixelsPerUnit = unit->region.width / RING_SIZE;
        renderer->sprite = unit;
    }
    ring.AddComponent<RingLight>();
    ring.transform().SetLocalScale({0, 0, 0});
    ring.SetActive(false);
    return ring;
}
}  // namespace

MoonRig BuildMoon(GameObject& cameraObject, float cameraStartY, float topEdgeDrop) {
    const engine::Vec3 initPos = Moon::INIT_POS - engine::Vec3{0, topEdgeDrop, 0};
    auto& point = GameObject::Create("MoonPoint", &cameraObject);
    // The offset is local to the camera: with the camera starting at y 2 and the moon at y 6 it is
    // 4.
    point.transform().SetLocalPosition({0, initPos.y - cameraStartY, 0});

    auto& root = GameObject::Create("Moon");
    root.transform().SetPosition(initPos);
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(COLLIDER_RADIUS);
    collider.SetTrigger(true);
    // In front of the course, so the coins of a stage's first pattern pass behind it; the egg
    // and the frog are drawn in front of it.
    SpritePart("body", "moon", &root, engine::SortingLayer::Foreground, BODY_ORDER);
    auto& grow = GameObject::Create("MoonGrowPoint", &root);
    BuildEgg(root, initPos.y);
    auto& animator = root.AddComponent<engine::Animator>();
    piece_parts::LoadAnimController(animator, "moon");
    auto& moon = root.AddComponent<Moon>();
    moon.initPos = initPos;
    moon.anim.Reset(&animator);
    moon.moonPoint.Reset(&point);
    moon.moonParticle.Reset(&BuildParticles(root));
    moon.ringLight.Reset(&BuildRing());
    return {&moon, &grow};
}

}  // namespace moonhop
