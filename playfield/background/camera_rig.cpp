/*
 * Builds the scenery as children of the camera and wires the pieces into the components that drive
 * them. BuildCameraRig adds the follow, the scroll and the stage look first, since the view's half
 * height comes from the follow and the builders store references in the other two. The order in
 * which objects enter the shared lists matters: Toggle, Scroll and SetStageColor find layers,
 * plants, clouds and overlays by index. Switching the plants off and applying the first colours
 * come after the scenery is built, because both act only on what is already registered.
 */
#include "playfield/background/camera_rig.h"

#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "playfield/background/background_scroll_down.h"
#include "playfield/background/stage_look.h"
#include "playfield/builders/course_pieces.h"
#include "playfield/builders/piece_parts.h"
#include "playfield/camera/camera_follow.h"
#include "playfield/pieces/death.h"
#include "playfield/pieces/wall.h"

namespace moonhop {

namespace {
using engine::GameObject;
using engine::SortingLayer;
using engine::Vec2;
using engine::Vec3;

// Draw order of the scenery, back to front; all of it behind the course.
constexpr int ORDER_SKY = -100;
// The edge row lies behind the body row, so only the part that rises above the body shows.
constexpr int ORDER_CLOUD_EDGE = -92;
constexpr int ORDER_CLOUD_BODY = -91;
constexpr int ORDER_MOON = -85;
// The layers get -80, -70 and -60, which leaves the plants at -45 in front of all three hills and
// the haze at -30 over the plants.
constexpr int ORDER_LAYER_FIRST = -80;  // far, mid, near: +10 each
constexpr int ORDER_PLANTS = -45;
constexpr int ORDER_HAZE = -30;

constexpr float OVERLAY_WIDTH = 12.0f;  // a little wider than the 10.8-unit view
constexpr float BG_MOON_SCALE = 3.0f;
constexpr float CLOUD_EDGE_RISE = 0.55f;
// where each hill picture's bottom sits above the view's bottom edge
constexpr std::array<float, 3> LAYER_BOTTOM{2.2f, 1.0f, 0.0f};
constexpr std::array<const char*, 3> LAYER_ART{"bg_far", "bg_mid", "bg_near"};
constexpr std::array<const char*, 3> LAYER_NAMES{"BG_Far", "BG_Mid", "BG_Near"};
constexpr Vec2 DEAD_LINE_SIZE{30.0f, 1.0f};

// One plant as it stands in the left bank; BuildPlantBank derives the right bank from the same
// numbers.
struct PlantSpot {
    float x, y, scale;
    bool flip;
};
// two objects per set (left bank, right bank); positions from the near layer's bottom
constexpr std::array<const char*, 3> PLANT_ART{"plant_a", "plant_b", "plant_c"};
// Indexed by plant set first, then by plant within the bank.
constexpr std::array<std::array<PlantSpot, 3>, 3> PLANT_SPOTS{{
    {{{-4.6f, 0.9f, 1.0f, false}, {-3.8f, 0.7f, 0.75f, true}, {-3.1f, 0.5f, 0.6f, false}}},
    {{{-4.2f, 0.8f, 1.0f, false}, {-3.0f, 0.5f, 0.7f, true}, {-2.2f, 0.3f, 0.55f, false}}},
    {{{-4.4f, 0.9f, 1.1f, false}, {-3.5f, 0.6f, 0.8f, true}, {-2.7f, 0.4f, 0.65f, false}}},
}};

engine::ShapeRenderer& AddOverlay(GameObject& parent, const char* name, bool upper) {
    auto& object = GameObject::Create(name, &parent);
    auto& shape = object.AddComponent<engine::ShapeRenderer>();
    const engine::Color solid = engine::Color::White();
    const engine::Color clear = solid.WithAlpha(0);
    // unit tall: the look's preset scale stretches it; the upper one grows up from its
    // height, the lower ones down from theirs
    if (upper) shape.SetVerticalGradient({OVERLAY_WIDTH, 1}, solid, clear, {0.5f, 0});
    else shape.SetVerticalGradient({OVERLAY_WIDTH, 1}, clear, solid, {0.5f, 1});
    shape.sortingLayer = SortingLayer::Background;
    // The upper gradient is drawn behind the rest of the scenery, while the lower one veils hills
    // and plants.
    shape.sortingOrder = upper ? ORDER_SKY : ORDER_HAZE;
    return shape;
}

GameObject& BuildPlantBank(GameObject& layer, int set, bool right, float bottom) {
    static constexpr const char* SET_NAMES[] = {"BG_PLANT_A", "BG_PLANT_B", "BG_PLANT_C"};
    auto& bank = GameObject::Create(std::string(SET_NAMES[set]) + (right ? "_R" : "_L"), &layer);
    const float side = right ? -1.0f : 1.0f;  // the right bank mirrors the left one
    int n = 0;
    for (const PlantSpot& spot : PLANT_SPOTS[static_cast<size_t>(set)]) {
        auto& plant = GameObject::Create("Plant" + std::to_string(n++), &bank);
        // With a bottom of -9.6, the spot {-4.6, 0.9} lands at (-4.6, -8.7) in the left bank and
        // at (4.6, -8.7) in the right one.
        plant.transform().SetLocalPosition({spot.x * side, bottom + spot.y, 0});
        plant.transform().SetLocalScale({spot.scale, spot.scale, 1});
        auto* art = piece_parts::AddSpriteRenderer(plant, PLANT_ART[static_cast<size_t>(set)], SortingLayer::Background,
                                                   ORDER_PLANTS);
        // Mirroring a bank also turns its pictures, so the right bank takes the opposite flip: a
        // spot with flip true is drawn unflipped there.
        if (art) art->flipX = spot.flip != right;
    }
    return bank;
}

// As a child of the camera the line keeps its distance below the view's bottom edge while the
// camera climbs, so the height at which the frog is lost rises with it.
GameObject& BuildDeadLine(GameObject& cameraObject, float halfHeight) {
    auto& line = GameObject::Create("DeadLine", &cameraObject);
    line.transform().SetLocalPosition({0, -(halfHeight + CameraFollow::DEAD_LINE_MARGIN), 0});
    piece_parts::AddBox(line, DEAD_LINE_SIZE, true);
    line.AddComponent<Death>();
    return line;
}

void BuildClouds(GameObject& cameraObject, BackgroundScrollDown& scroll, StageLook& look) {
    auto& band = GameObject::Create("CloudBody", &cameraObject);
    // The same place Toggle gives the band when no plant set shows. Toggle moves only this parent,
    // and both cloud rows go along.
    band.transform().SetLocalPosition(BackgroundScrollDown::CLOUD_BODY_INIT_POS_MAIN);
    scroll.cloudBody.Reset(&band);
    auto& edge = GameObject::Create("CloudEdge", &band);
    edge.transform().SetLocalPosition({0, CLOUD_EDGE_RISE, 0});
    auto& body = GameObject::Create("Cloud", &band);
    auto* bodyArt = piece_parts::AddSpriteRenderer(body, "cloud_band", SortingLayer::Background, ORDER_CLOUD_BODY);
    auto* edgeArt = piece_parts::AddSpriteRenderer(edge, "cloud_band", SortingLayer::Background, ORDER_CLOUD_EDGE);
    if (edgeArt) edgeArt->flipX = true;  // the same band, turned, so the two rows do not line up
    // Body first, edge second: SetStageColor gives the first entry the body colour and the second
    // the edge colour.
    look.clouds = {bodyArt, edgeArt};
}

void BuildLayers(GameObject& cameraObject, BackgroundScrollDown& scroll, StageLook& look, float halfHeight) {
    for (size_t i = 0; i < LAYER_ART.size(); ++i) {
        auto& layer = GameObject::Create(LAYER_NAMES[i], &cameraObject);
        auto& art = GameObject::Create("Art", &layer);
        // The height offset goes on a child, because Scroll and the rise overwrite the layer's own
        // local position; set on the layer itself it would be lost at the first write.
        art.transform().SetLocalPosition({0, -halfHeight + LAYER_BOTTOM[i], 0});
        piece_parts::AddSpriteRenderer(art, LAYER_ART[i], SortingLayer::Background,
                                       ORDER_LAYER_FIRST + 10 * static_cast<int>(i));
        // Slot i is paired with scrollOffsets[i], so the far, mid, near order here decides how
        // fast each hill slides.
        scroll.scrollObjects[i].Reset(&layer);
    }
    // the plants stand on the near bank and scroll with it
    auto& near = *scroll.scrollObjects.back().Get();
    for (int set = 0; set < 3; ++set) {
        // Left before right, set by set, gives the order Toggle counts on: set 1 occupies entries
        // 2 and 3.
        for (bool right : {false, true}) {
            auto& bank = BuildPlantBank(near, set, right, -halfHeight);
            scroll.scrollObjectsByType.emplace_back(&bank);
            // The scroll shows and hides the bank, the stage look tints it, so both need a
            // reference.
            look.plantGroups.emplace_back(&bank);
        }
    }
}
}  // namespace

CameraRig BuildCameraRig(GameObject& cameraObject, GameObject& playField, GameObject* target) {
    CameraRig rig;
    auto& follow = cameraObject.AddComponent<CameraFollow>();
    auto& scroll = cameraObject.AddComponent<BackgroundScrollDown>();
    auto& look = cameraObject.AddComponent<StageLook>();
    rig = {&follow, &scroll, &look, nullptr};
    follow.target.Reset(target);
    scroll.initParent.Reset(&cameraObject);
    look.mainCamera.Reset(cameraObject.GetComponent<engine::Camera>());
    // SetStageColor returns early on an empty table, so the table has to be loaded before the call
    // at the end.
    look.LoadTable();
    // laid out for the view the screen will get, so tablets see the same banks
    const float halfHeight = follow.OrthographicHalfHeight();

    // The upper overlay must be entry 0, as SetStageColor tells the two apart by index.
    look.gradientMasks = {&AddOverlay(cameraObject, "GradientUp", true),
                          &AddOverlay(cameraObject, "GradientDown", false)};
    BuildClouds(cameraObject, scroll, look);
    auto& moon = GameObject::Create("BG_Moon", &cameraObject);
    moon.transform().SetLocalPosition(BackgroundScrollDown::MOON_INIT_POS);
    moon.transform().SetLocalScale({BG_MOON_SCALE, BG_MOON_SCALE, 1});
    piece_parts::AddSpriteRenderer(moon, "bg_moon", SortingLayer::Background, ORDER_MOON);
    scroll.moon.Reset(&moon);
    BuildLayers(cameraObject, scroll, look, halfHeight);
    // Hides all six plant banks until a set is chosen.
    scroll.Toggle(false, ScrollObject::NONE);

    GameObject* line = cameraObject.Find("DeadLine");
    rig.deadLine = line ? line : &BuildDeadLine(cameraObject, halfHeight);
    follow.deadLine.Reset(rig.deadLine);
    auto* walls = playField.GetComponentInChildren<Wall>(true);
    if (!walls) walls = CreateSideWalls(&playField).GetComponent<Wall>();
    follow.walls.emplace_back(walls);
    // This first call may also collect the plants, which happens only once, so every bank must be
    // registered by now.
    look.SetStageColor(0);
    return rig;
}

}  // namespace moonhop
