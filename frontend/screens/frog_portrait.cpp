#include "frontend/screens/frog_portrait.h"

#include <cstdio>
#include <string>

#include "engine/assets/asset_archive.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

namespace moonhop {

namespace {
struct Part {
    const char* suffix;  // after "frog_<skin>_", or a shared sprite when `shared`
    engine::Vec2 offset; // from the frog's root between the feet, world units
    bool mirrored;
    bool shared;
};
// Back to front, as the rig draws them.
constexpr Part PARTS[] = {
    {"leg_back", {-0.16f, 0.20f}, false, false}, {"leg_back", {0.16f, 0.20f}, true, false},
    {"body", {0, 0.26f}, false, false},          {"leg_front", {-0.16f, 0.19f}, false, false},
    {"leg_front", {0.16f, 0.19f}, true, false},  {"head", {0, 0.38f}, false, false},
    {"eyes", {0, 0.38f}, false, false},          {"frog_face_idle", {0, 0.38f}, false, true},
};
constexpr float FROG_HEIGHT = 1.05f;   // world units, feet to the top of the head
constexpr float FILL = 0.8f;           // of the square the frog stands in
constexpr float FEET_MARGIN = 0.12f;   // of the square, under the feet
}  // namespace

engine::GameObject& BuildFrogPortrait(engine::GameObject& parent, int skinIdx, float size) {
    auto& root = engine::ui::CreateElement("FrogPortrait", &parent, {size, size});
    auto archive = engine::AssetArchive::Open("assetbundle/images");
    if (!archive || !archive->IsOpen()) return root;
    char skin[16];
    std::snprintf(skin, sizeof skin, "%02d", skinIdx);
    float pixelsPerUnit = size * FILL / FROG_HEIGHT;
    float feetY = -size * 0.5f + size * FEET_MARGIN;
    for (const Part& part : PARTS) {
        std::string name = part.shared ? part.suffix : std::string("frog_") + skin + "_" + part.suffix;
        auto sprite = archive->LoadSprite(name);
        if (!sprite) continue;
        auto& image = engine::ui::CreateImage(name, &root, engine::Color::White(), sprite->Size() * pixelsPerUnit);
        image.SetSprite(sprite);
        image.SetRaycastTarget(false);
        auto& rect = *image.Object().GetComponent<engine::RectTransform>();
        rect.SetPivot(sprite->pivot);
        rect.SetAnchoredPosition({part.offset.x * pixelsPerUnit, feetY + part.offset.y * pixelsPerUnit});
        if (part.mirrored) image.Object().transform().SetLocalScale({-1, 1, 1});
    }
    return root;
}

}  // namespace moonhop
