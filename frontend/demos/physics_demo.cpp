// --demo physics: bouncing circles in a box, a sensor that flashes and bursts when a circle
// passes, gradients, a polygon, a trail and a looping fountain: the physics, render and asset
// layers working together.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_archive.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "frontend/demos/demos.h"

namespace moonhop {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Half extents, measured from the origin at the centre of the view; doubled, they give the full
// size.
constexpr float HALF_WIDTH = 5.4f;  // the reference view: 10.8 × 19.2 units
constexpr float HALF_HEIGHT = 9.6f;
constexpr int CIRCLES = 7;

// The sprites shared by the builders below. LoadArt fills all four, so the builders read their
// sizes without checking for null.
struct DemoArt {
    std::shared_ptr<engine::Sprite> circle, box, coin, star;
};

// Sprites from the packed images archive; a plain square stands in for any that is missing,
// so the demo still runs on a build without content.
DemoArt LoadArt() {
    DemoArt art;
    // Without an archive every lookup falls through to the same white square.
    auto images = engine::AssetArchive::Open("assetbundle/images");
    auto fallback = engine::Sprite::FromTexture(engine::Texture::Solid(100, 100, Color::White(), "fallback"));
    auto get = [&](const char* name) {
        std::shared_ptr<engine::Sprite> s = images ? images->LoadSprite(name) : nullptr;
        return s ? s : fallback;
    };
    art.circle = get("circle");
    art.box = get("box");
    art.coin = get("coin");
    art.star = get("soft_star");
    return art;
}

// Flashes and throws sparks whenever something enters it.
class Sensor : public engine::Component {
public:
    // Both pointers are borrowed from components that AddSensor creates; either may stay null, and
    // that effect is then skipped.
    engine::ShapeRenderer* fill = nullptr;
    engine::ParticleSystem* sparks = nullptr;
    float flash = 0;

    void OnTriggerEnter(const engine::Contact& contact) override {
        flash = 1;
        if (!sparks || !contact.otherObject) return;
        // The emitter moves to the object that entered before it emits, so the burst starts there
        // and not where the last one did.
        sparks->transform().SetPosition(contact.otherObject->transform().Position());
        sparks->Emit(14);
    }
    void OnUpdate() override {
        // Scaled by frame time, the flash fades from 1 to 0 in 0.4 seconds at any frame rate.
        // Halfway, at 0.5, the strip's alpha is 0.625.
        flash = std::max(0.0f, flash - engine::Time::DeltaTime() * 2.5f);
        if (fill) fill->color = Color::Lerp(Color(1, 1, 1, 0.35f), Color(1, 1, 1, 0.9f), flash);
    }
};

void AddSky(const DemoArt& art) {
    auto& sky = GameObject::Create("Sky");
    auto& gradient = sky.AddComponent<engine::ShapeRenderer>();
    gradient.sortingLayer = engine::SortingLayer::Background;
    gradient.SetVerticalGradient({2 * HALF_WIDTH, 2 * HALF_HEIGHT}, Color::FromHex("#0b1640"),
                                 Color::FromHex("#5a2d6e"));

    auto& haze = GameObject::Create("LowerHaze");
    // Half the band's height of 6 above the lower edge: the centre is at -6.6, so the band reaches
    // from -9.6 to -3.6.
    haze.transform().SetPosition({0, -HALF_HEIGHT + 3, 0});
    auto& band = haze.AddComponent<engine::ShapeRenderer>();
    band.sortingLayer = engine::SortingLayer::Background;
    // Draws the haze over the sky, which shares its layer.
    band.sortingOrder = 1;
    band.SetVerticalGradient({2 * HALF_WIDTH, 6}, Color(0.4f, 0.9f, 0.8f, 0), Color(0.4f, 0.9f, 0.8f, 0.55f));

    for (int i = 0; i < 4; ++i) {
        auto& coin = GameObject::Create("Coin");
        // The four coins stand at x = -3.6, -1.2, 1.2 and 3.6, evenly about the centre, each
        // turned 20 degrees further than the last.
        coin.transform().SetPosition({-3.6f + 2.4f * static_cast<float>(i), 7.6f, 0});
        coin.transform().SetRotation(static_cast<float>(i) * 20.0f);
        auto& sprite = coin.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = art.coin;
        sprite.flipX = i % 2 == 1;
    }
}

void AddWall(const DemoArt& art, Vec2 at, Vec2 size) {
    auto& wall = GameObject::Create("Wall");
    wall.transform().SetPosition({at.x, at.y, 0});
    wall.transform().SetLocalScale({size.x, size.y, 1});
    auto& sprite = wall.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = art.box;
    sprite.color = Color::FromHex("#8fb8de");
    auto& collider = wall.AddComponent<engine::BoxCollider2D>();
    // The sprite's own size, not the wall's: the transform's scale already stretches picture and
    // collider alike, and passing size here would apply it twice.
    collider.SetSize(art.box->Size());
    collider.SetMaterial({0.2f, 0.6f});
}

void AddSensor(const DemoArt& art) {
    auto& sensor = GameObject::Create("Sensor");
    sensor.transform().SetPosition({0, -1, 0});
    auto& fill = sensor.AddComponent<engine::ShapeRenderer>();
    fill.SetRect({6, 1.2f}, Color::FromHex("#7cf0a0"));
    fill.sortingOrder = -1;
    auto& collider = sensor.AddComponent<engine::BoxCollider2D>();
    // Repeats the size of the drawn strip; change both together, or circles will set off the flash
    // away from what is seen.
    collider.SetSize({6, 1.2f});
    // As a trigger it lets the circles fall through and reports them to OnTriggerEnter instead of
    // bouncing them.
    collider.SetTrigger(true);

    // The sparks have an object of their own because Sensor moves their transform to each contact;
    // on the sensor's object that would drag the strip along.
    auto& sparksObject = GameObject::Create("Sparks");
    auto& sparks = sparksObject.AddComponent<engine::ParticleSystem>();
    // Stays silent until Sensor calls Emit.
    sparks.playOnAwake = false;
    sparks.sprite = art.star;
    sparks.shape = engine::ParticleSystem::Shape::Circle;
    sparks.startSpeed = engine::MinMaxCurve::FromTwoConstants(1.5f, 4);
    sparks.startSize = engine::MinMaxCurve::FromTwoConstants(0.2f, 0.45f);
    sparks.startLifetime = engine::MinMaxCurve::FromTwoConstants(0.5f, 1.1f);
    sparks.startColor = {engine::MinMaxColor::Mode::TwoColors, Color::FromHex("#ffe27a"), Color::FromHex("#ff8fd0")};
    sparks.colorOverLifetimeEnabled = true;
    // Both ends are white and only alpha changes, so particles fade out without a shift in hue.
    sparks.colorOverLifetime = engine::ColorGradient::Fade(Color::White(), Color(1, 1, 1, 0));
    sparks.sortingLayer = engine::SortingLayer::Effect;

    // Added last, as it needs the addresses of both the strip and the sparks.
    auto& logic = sensor.AddComponent<Sensor>();
    logic.fill = &fill;
    logic.sparks = &sparks;
}

void AddFountain(const DemoArt& art) {
    auto& fountain = GameObject::Create("Fountain");
    fountain.transform().SetPosition({0, -HALF_HEIGHT + 1.2f, 0});
    auto& p = fountain.AddComponent<engine::ParticleSystem>();
    p.loop = true;
    p.duration = 2;
    p.sprite = art.star;
    p.angle = 18;
    // At 40 particles a second, each living 1 to 1.6 seconds, about 50 are in the air at once.
    p.rateOverTime = engine::MinMaxCurve::FromConstant(40);
    p.startSpeed = engine::MinMaxCurve::FromTwoConstants(5, 8);
    p.startLifetime = engine::MinMaxCurve::FromTwoConstants(1.0f, 1.6f);
    p.startSize = engine::MinMaxCurve::FromTwoConstants(0.15f, 0.35f);
    p.gravityModifier = 0.6f;
    p.startColor = {engine::MinMaxColor::Mode::TwoColors, Color::FromHex("#9be7ff"), Color::White()};
    p.colorOverLifetimeEnabled = true;
    p.colorOverLifetime = engine::ColorGradient::Fade(Color::White(), Color(1, 1, 1, 0));
    p.sizeOverLifetimeEnabled = true;
    p.sizeOverLifetime = engine::MinMaxCurve::FromCurve(engine::AnimationCurve::Linear(1, 0.3f));
    p.sortingLayer = engine::SortingLayer::Effect;
    // Has to follow the settings above, since the particles it runs ahead with are made from them.
    p.Simulate(1.5f);  // already in full flow on the first frame
}

void AddCircles(const DemoArt& art) {
    // Braced lists are evaluated left to right, so each ball draws size, x, y and then its two
    // velocities in that order. Adding or moving a draw changes every ball after it for a given
    // seed.
    auto& rng = engine::random::Cosmetic();
    const char* colors[] = {"#ff7f7f", "#ffd36e", "#8ef5a8", "#7fd0ff", "#c89bff", "#ff9be0", "#ffffff"};
    for (int i = 0; i < CIRCLES; ++i) {
        auto& ball = GameObject::Create("Ball");
        float size = rng.Range(0.6f, 1.3f);
        // Even the lowest start, 1.5, is above the sensor strip, whose top is at -0.4, so balls
        // fall into it from above.
        ball.transform().SetPosition({rng.Range(-4.0f, 4.0f), rng.Range(1.5f, 8.0f), 0});
        ball.transform().SetLocalScale({size, size, 1});
        auto& sprite = ball.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = art.circle;
        // The modulo matches the length of the colour list: with more than seven circles the
        // colours repeat instead of running past its end.
        sprite.color = Color::FromHex(colors[i % 7]);
        sprite.sortingOrder = 2;
        auto& body = ball.AddComponent<engine::Rigidbody2D>();
        body.SetVelocity({rng.Range(-3.0f, 3.0f), rng.Range(-1.0f, 2.0f)});
        auto& collider = ball.AddComponent<engine::CircleCollider2D>();
        // Half the unscaled sprite width; the ball's scale then brings the collider to the drawn
        // size.
        collider.SetRadius(art.circle->Size().x * 0.5f);
        collider.SetMaterial({0.1f, 0.85f});
        if (i == 0) {
            auto& trail = ball.AddComponent<engine::TrailRenderer>();
            // Follows the ball's random size and stays narrower: a ball of size 1 starts its trail
            // 0.8 wide.
            trail.startWidth = size * 0.8f;
            trail.startColor = Color::FromHex(colors[0]).WithAlpha(0.7f);
            trail.endColor = Color::FromHex(colors[0]).WithAlpha(0);
        }
    }
}

// Scenery only: the hill has no collider, and what stops the balls is the floor wall at the same
// height, -9.
void AddPolygonAndOutline() {
    auto& hill = GameObject::Create("Hill");
    hill.transform().SetPosition({0, -HALF_HEIGHT + 0.6f, 0});
    auto& fill = hill.AddComponent<engine::ShapeRenderer>();
    // Points are relative to the hill's object. The first two form the flat base and the other six
    // run along the ridge from right to left.
    std::vector<Vec2> outline = {{-5.4f, 0},   {5.4f, 0},  {5.4f, 1.6f},  {3, 2.4f},
                                 {1.2f, 1.4f}, {-1, 2.8f}, {-3.5f, 1.5f}, {-5.4f, 2.2f}};
    fill.SetPolygon(outline, Color::FromHex("#2a5a4a"));
    auto& edge = hill.AddComponent<engine::LineRenderer>();
    // The points are local, so without this the line would be drawn around the world's origin
    // instead of on the hill.
    edge.useWorldSpace = false;
    edge.width = 0.12f;
    // Skips the two base points, leaving only the ridge outlined. A point added to the base needs
    // a larger offset here.
    edge.SetPositions({outline.begin() + 2, outline.end()});
    edge.startColor = Color::FromHex("#9ef0c8");
    edge.endColor = Color::FromHex("#4fc0ff");
    edge.sortingOrder = 1;
}

}  // namespace

void BuildPhysicsDemo(engine::Scene&) {
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The orthographic size is half the visible height, so the view shows 19.2 units from top to
    // bottom.
    camera.orthographicSize = HALF_HEIGHT;
    camera.clearColor = Color::FromHex("#0b1640");

    DemoArt art = LoadArt();
    AddSky(art);
    AddPolygonAndOutline();
    // The side walls are centred half their thickness inside the view: at 5.2 and 0.4 wide, each
    // reaches from 5.0 to the edge at 5.4.
    AddWall(art, {-HALF_WIDTH + 0.2f, 0}, {0.4f, 19.2f});
    AddWall(art, {HALF_WIDTH - 0.2f, 0}, {0.4f, 19.2f});
    AddWall(art, {0, -HALF_HEIGHT + 0.6f}, {10.8f, 0.3f});
    // A ledge inside the box, from x = -3.25 to -0.75, for the balls to bounce off on their way
    // down.
    AddWall(art, {-2, 3}, {2.5f, 0.3f});
    AddSensor(art);
    AddFountain(art);
    AddCircles(art);
}

}  // namespace moonhop
