/*
 * Recolours the scenery for a stage by applying one row of the look table to the gradients,
 * clouds, camera background and plants. The table's arrays run in parallel, so a single index
 * picks a matching set from all of them. The plants are gathered from their groups at the first
 * colouring and kept as references for later calls.
 */
#include "playfield/background/stage_look.h"

#include "engine/anim/skeleton.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace moonhop {

namespace {
// Only the height and the vertical scale come from the preset; depth and width scale stay as
// built, and x returns to 0.
void PlaceOverlay(engine::ShapeRenderer& overlay, float height, float verticalScale) {
    auto& t = overlay.transform();
    engine::Vec3 p = t.LocalPosition();
    t.SetLocalPosition({0, height, p.z});
    engine::Vec3 s = t.LocalScale();
    t.SetLocalScale({s.x, verticalScale, s.z});
}
}  // namespace

void StageLook::CollectPlants() {
    // Set once and not cleared here, so a group added after this point gets no tint.
    plantsCollected = true;
    std::vector<engine::SpriteRenderer*> sprites;
    std::vector<engine::Skeleton*> skeletons;
    for (auto& group : plantGroups) {
        auto* g = group.Get();
        if (!g) continue;
        g->GetComponentsInChildren<engine::Skeleton>(skeletons, true);
        g->GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
    }
    for (auto* s : skeletons) plantSkeletons.emplace_back(s);
    for (auto* s : sprites) {
        // a skeleton's slots take its tint through the skeleton, not one by one
        if (!s->Object().GetComponentInParent<engine::Skeleton>()) plantSprites.emplace_back(s);
    }
}

void StageLook::SetStageColor(int idx) {
    const int n = table.Count();
    // An empty table leaves the current look alone and would otherwise make the remainder below
    // divide by zero.
    if (n <= 0) return;
    // Any index wraps into the table: with 5 looks, 7 becomes 2 and -1 becomes 4.
    idx = ((idx % n) + n) % n;
    currentLook = idx;
    const auto i = static_cast<size_t>(idx);
    const OffsetPreset& preset = table.offsetPreset[i];
    for (size_t k = 0; k < gradientMasks.size(); ++k) {
        auto* overlay = gradientMasks[k].Get();
        const bool upper = k == 0;
        if (overlay) {
            // The preset packs both overlays: x and y are the upper one's height and scale, z and
            // w the lower one's.
            PlaceOverlay(*overlay, upper ? preset.x : preset.z, upper ? preset.y : preset.w);
            overlay->color = upper ? table.gmColors_up[i] : table.gmColors_down[i];
        }
        if (k < clouds.size()) {
            if (auto* cloud = clouds[k].Get())
                cloud->color = upper ? table.cloudColors_body[i] : table.cloudColors_edge[i];
        }
    }
    if (auto* cam = mainCamera.Get()) cam->clearColor = table.bgColors[i];
    if (!plantsCollected) CollectPlants();
    for (auto& skeleton : plantSkeletons) {
        if (auto* s = skeleton.Get()) s->SetColor(table.lotusColors[i]);
    }
    for (auto& sprite : plantSprites) {
        if (auto* s = sprite.Get()) s->color = table.lotusColors[i];
    }
}

}  // namespace moonhop
