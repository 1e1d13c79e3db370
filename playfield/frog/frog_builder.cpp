/*
 * Assembles the frog's object tree and hands its parts to the Frog component. The root carries the
 * physics and the component; under it hang the trail, the body with its animated rig, and the
 * aiming pointer. The rigid body and trail are made before Frog is added, because Frog::OnCreate
 * looks them up on the object. The special trails are separate pool templates, tied to the frog
 * only by matching names.
 */
#include "playfield/frog/frog_builder.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "playfield/builders/piece_parts.h"
#include "playfield/frog/frog.h"
#include "playfield/frog/frog_tuning.h"
#include "playfield/pieces/piece_support.h"
#include "services/tuning/tuning.h"

namespace moonhop {

namespace {
using engine::GameObject;
constexpr const char* SKELETON_ASSET = "frog_skeleton";
constexpr const char* FACES_ASSET = "frog_faces";
// The skins run from 100 to 105. Both the frog's list of trail names and the templates are built
// from this count, which keeps them in step.
constexpr int SPECIAL_SKIN_COUNT = 6;
const engine::Color POINTER_GLOW{1.0f, 0.886f, 0.478f, 0.35f};
constexpr float POINTER_GLOW_RADIUS = 0.2f;
constexpr int FROG_ORDER = 10;

// The rig hangs under the body object, which Frog mirrors and rotates, so its offset and drawing
// follow those turns while the physics root stays upright.
void BuildRig(Frog& frog, GameObject& body) {
    auto& rig = GameObject::Create("Rig", &body);
    rig.transform().SetLocalPosition({0, frog_tuning::RIG_OFFSET_Y, 0});
    auto& skeleton = rig.AddComponent<engine::Skeleton>();
    // Without skeleton data the component is still added and handed over, so frog.skm is set but
    // has nothing to draw.
    if (auto data = LoadFrogSkeleton()) skeleton.SetData(data);
    // In front of the moon, which stands in front of the course at a stage's start.
    skeleton.SetSorting(engine::SortingLayer::Foreground, FROG_ORDER);
    frog.skm.Reset(&skeleton);
    auto& animator = rig.AddComponent<engine::Animator>();
    piece_parts::LoadAnimController(animator, FACES_ASSET);
    frog.anim.Reset(&animator);
}

// The pointer has a body, which can be scaled to lengthen it, and a head beside it. The head isn't
// a child of the body, so stretching the body doesn't distort the glow.
void BuildPointer(Frog& frog, GameObject& root) {
    auto& pointer = GameObject::Create("Pointer", &root);
    auto& body = GameObject::Create("PointerBody", &pointer);
    piece_parts::AddSprite(body, "frog_pointer", frog_tuning::POINTER_BODY_SIZE);
    // The sprite is fitted about its centre; the pointer grows from its base at the frog.
    if (auto* art = body.Children().empty() ? nullptr : body.Children().front()) {
        art->transform().SetLocalPosition({0, frog_tuning::POINTER_BODY_SIZE.y * 0.5f, 0});
    }
    auto& headPos = GameObject::Create("PointerHeadPos", &body);
    // This mark moves with the body's scale: at a y scale of 2 it lies 2 units from the base,
    // which gives the place for the head.
    headPos.transform().SetLocalPosition({0, 1, 0});
    auto& head = GameObject::Create("PointerHead", &pointer);
    // The arrow's art ends in its own tip; the head adds a soft glow there.
    std::vector<engine::Vec2> glowOutline;
    // Twelve points, 30 degrees apart, make a near circle. Point 3, for example, is at 90 degrees,
    // or (0, 0.2).
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * engine::PI / 6.0f;
        glowOutline.push_back({std::cos(a) * POINTER_GLOW_RADIUS, std::sin(a) * POINTER_GLOW_RADIUS});
    }
    auto& glow = head.AddComponent<engine::ShapeRenderer>();
    glow.SetPolygon(glowOutline, POINTER_GLOW);
    glow.sortingLayer = engine::SortingLayer::Foreground;
    frog.pointer.Reset(&pointer);
    frog.pointerBody.Reset(&body);
    frog.pointerHead.Reset(&head);
    frog.pointerHeadPos.Reset(&headPos);
}

void BuildTrail(GameObject& root) {
    auto& trailObject = GameObject::Create("Trail", &root);
    auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
    trail.time = frog_tuning::TRAIL_TIME;
    trail.startWidth = frog_tuning::TRAIL_WIDTH;
    trail.startColor = engine::Color{1, 1, 1, 0.7f};
    trail.sortingLayer = engine::SortingLayer::Default;
    // The trail starts switched off, and Frog::OnCreate can still find it because its search
    // includes inactive children.
    trailObject.SetActive(false);
}
}  // namespace

// Returns null when the asset can't be loaded, so callers must check before using it.
std::shared_ptr<const engine::SkeletonData> LoadFrogSkeleton() {
    auto json = piece_parts::LoadAnimAsset(SKELETON_ASSET);
    return json.is_null() ? nullptr : engine::SkeletonData::FromJson(json, SKELETON_ASSET);
}

Frog& BuildFrog(GameObject* playField) {
    auto& root = GameObject::Create("Frog", playField);
    root.SetTag(FROG_TAG);
    root.transform().SetPosition(Frog::INIT_POS);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    // The tuning values are read once, while the frog is being built.
    const Tuning::FrogPhysics& physics = Tuning::Current().frog;
    body.SetMass(physics.mass);
    body.SetGravityScale(physics.gravityScale);
    body.SetDrag(physics.drag);
    // Collisions must not spin the root, since the visible tilt is set on the body child by
    // Frog::ApplyFacing and a turning root would add to it.
    body.SetFreezeRotation(true);
    body.SetSimulated(false);  // it hangs at the start until the first launch
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(physics.colliderRadius);
    collider.SetMaterial(physics.material);
    BuildTrail(root);
    auto& frogBody = GameObject::Create("Body", &root);
    auto& frog = root.AddComponent<Frog>();
    frog.m_FrogCollider.Reset(&collider);
    frog.frogBody.Reset(&frogBody);
    BuildRig(frog, frogBody);
    BuildPointer(frog, root);
    // Entry k must name the trail of skin 100 + k: entry 0 is "Trail_100" and entry 5 is
    // "Trail_105". The names must match the keys in SpecialTrailTemplates exactly.
    for (int k = 0; k < SPECIAL_SKIN_COUNT; ++k) {
        frog.SPECIAL_TRAIL_NAMES.push_back("Trail_" + std::to_string(Frog::SPECIAL_SKIN_IDX + k));
    }
    return frog;
}

std::vector<engine::Template> SpecialTrailTemplates() {
    std::vector<engine::Template> templates;
    for (int k = 0; k < SPECIAL_SKIN_COUNT; ++k) {
        std::string skin = std::to_string(Frog::SPECIAL_SKIN_IDX + k);
        // The sprite is loaded once per skin and shared by the trails built from that template.
        // Its art name starts with a small letter, unlike the pool key.
        std::shared_ptr<engine::Sprite> sprite = piece_parts::LoadPieceSprite("trail_" + skin);
        templates.push_back({"Trail_" + skin, [sprite](GameObject& root) {
                                 auto& particles = root.AddComponent<engine::ParticleSystem>();
                                 particles.loop = true;
                                 // At 24 particles a second, each living 0.5 seconds, about 12 are
                                 // alive at once. At speed 0.3 each drifts about 0.15 units before
                                 // it ends, so the trail stays narrow.
                                 particles.rateOverTime = engine::MinMaxCurve::FromConstant(24);
                                 particles.startLifetime = engine::MinMaxCurve::FromConstant(0.5f);
                                 particles.startSpeed = engine::MinMaxCurve::FromConstant(0.3f);
                                 particles.startSize = engine::MinMaxCurve::FromConstant(0.28f);
                                 particles.shape = engine::ParticleSystem::Shape::Circle;
                                 particles.radius = 0.15f;
                                 particles.sprite = sprite;
                                 particles.sortingLayer = engine::SortingLayer::Default;
                             }});
    }
    return templates;
}

}  // namespace moonhop
