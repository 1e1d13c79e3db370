/*
 * Launches background fish from an endless routine begun in OnStart. A pass that finds the play
 * state and live count suitable has GenerateOne choose a side, a start and an end around the
 * camera, take a fish from a random pool and set it swimming. The count raised here is lowered by
 * the fish itself when its swim ends.
 */
#include "playfield/ambient/fish_generator.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/game_manager/game_manager.h"
#include "playfield/ambient/fish.h"
#include "playfield/pools/object_pool_manager.h"

namespace moonhop {

void FishGenerator::OnStart() { StartRoutine(GenerateFish()); }

engine::Routine FishGenerator::GenerateFish() {
    for (;;) {
        auto* gm = GameManager::Instance();
        if (gm && (gm->_playerState == PlayerState::READY || gm->_playerState == PlayerState::PLAYING) &&
            gm->State().FishCount() < GameManager::FISH_COUNT_MAX) {
            GenerateOne(*gm);
        }
        co_await engine::WaitSeconds(WS_FISH_GEN);
    }
}

void FishGenerator::GenerateOne(GameManager& gm) {
    auto* cam = engine::Camera::Main();
    auto* pools = ObjectPoolManager::Instance();
    if (!cam || !pools || gm.fishNames.empty()) return;
    auto& rng = engine::random::Cosmetic();
    // The draw is 0 or 1, so `d` is -1 or +1: the swimming direction, with the start on the
    // opposite side.
    float d = static_cast<float>(2 * rng.Range(0, 2) - 1);
    engine::Vec3 c = cam->transform().Position();
    float h = gm.screenHeightHalf > 0 ? gm.screenHeightHalf : cam->orthographicSize;
    float w = gm.screenWidthHalf > 0 ? gm.screenWidthHalf : h * SCREEN_WIDTH_PER_HEIGHT;
    bool playing = gm._playerState == PlayerState::PLAYING;
    initPosHorizontalOffset = playing ? engine::Vec3{} : engine::Vec3{-READY_HORIZONTAL_OFFSET, 0, 0};
    // With the camera at x 0, `w` 3 and `d` +1, a fish starts at -5.5 while ready and at -3 in
    // play; `endX` lies `w` + 10 further on, at 7.5 or 10.
    float startX = c.x - (w - initPosHorizontalOffset.x) * d;
    float startY =
        c.y + (playing ? rng.Range(h, h + initPosVerticalOffset) : rng.Range(0.0f, h + initPosVerticalOffset));
    float endX = startX + w * d + DEST_POS_OFFSET * READY_HORIZONTAL_OFFSET * d;

    // Fish that ended themselves are back in their pools; the list keeps only those still out.
    std::erase_if(gm.fishes,
                  [](const engine::Ref<engine::GameObject>& f) { return !f.Get() || !f.Get()->ActiveSelf(); });
    const std::string& key = gm.fishNames[static_cast<size_t>(rng.Range(0, static_cast<int>(gm.fishNames.size())))];
    engine::GameObject* fishObject = pools->Get(key);
    if (!fishObject) return;  // a missing pool leaves the pass empty
    auto* fish = fishObject->GetComponent<Fish>();
    // An object without a Fish goes straight back, before it is listed or counted, so it takes no
    // place under the cap.
    if (!fish) {
        pools->Free(fishObject);
        return;
    }
    // The fish keeps its height, so the last argument ends the swim once the view's bottom is more
    // than 20 units above it.
    fish->StartMoving(static_cast<int>(d), {startX, startY, 0}, endX, startY + initPosVerticalOffset);
    gm.fishes.emplace_back(fishObject);
    gm.State().CountFishIn();
}

}  // namespace moonhop
