/*
 * Builds a still frog without running the rig. The skeleton gives each slot its place, scale and
 * default attachment, the skin may replace that attachment, and the image archive supplies the
 * sprite. If the archive or the skeleton cannot be loaded, the caller still gets an element of the
 * requested size, only empty.
 */
#include "frontend/screens/frog_portrait.h"

#include <cstdio>
#include <string>

#include "engine/anim/skeleton_data.h"
#include "engine/assets/asset_archive.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "playfield/frog/frog_builder.h"

namespace moonhop {

namespace {
constexpr float FROG_HEIGHT = 1.05f;  // world units, feet to the top of the head
constexpr float FILL = 0.8f;          // of the square the frog stands in
constexpr float FEET_MARGIN = 0.12f;  // of the square, under the feet
}  // namespace

engine::GameObject& BuildFrogPortrait(engine::GameObject& parent, int skinIdx, float size) {
    auto& root = engine::ui::CreateElement("FrogPortrait", &parent, {size, size});
    auto images = engine::AssetArchive::Open("assetbundle/images");
    if (!images || !images->IsOpen()) return root;
    auto skeleton = LoadFrogSkeleton();
    if (!skeleton) return root;
    char skinName[16];
    std::snprintf(skinName, sizeof skinName, "frog_%02d", skinIdx);
    const engine::SkeletonSkin* skin = skeleton->FindSkin(skinName);
    // For a size of 400 this is 320 / 1.05, about 305 pixels per unit. The feet then stand at -200
    // + 48 = -152 and the head ends at 168, which leaves 32 free above it.
    float pixelsPerUnit = size * FILL / FROG_HEIGHT;
    float feetY = -size * 0.5f + size * FEET_MARGIN;
    // The slots in their setup pose, back to front, as the rig draws them.
    for (size_t i = 0; i < skeleton->slots.size(); ++i) {
        const engine::SkeletonSlotData& slot = skeleton->slots[i];
        const std::string* skinned = skin ? skin->AttachmentFor(static_cast<int>(i)) : nullptr;
        // A skin need not cover every slot: the slot's own attachment fills in, also when the skin
        // itself is not found.
        const std::string& name = skinned ? *skinned : slot.attachment;
        auto sprite = name.empty() ? nullptr : images->LoadSprite(name);
        if (!sprite) continue;
        auto& image = engine::ui::CreateImage(name, &root, engine::Color::White(), sprite->Size() * pixelsPerUnit);
        image.SetSprite(sprite);
        image.SetRaycastTarget(false);
        auto& rect = image.Rect();
        rect.SetPivot(sprite->pivot);
        rect.SetAnchoredPosition({slot.position.x * pixelsPerUnit, feetY + slot.position.y * pixelsPerUnit});
        image.Object().transform().SetLocalScale({slot.scale.x, slot.scale.y, 1});
    }
    return root;
}

}  // namespace moonhop
