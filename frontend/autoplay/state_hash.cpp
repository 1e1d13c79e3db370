/*
 * Reduces a run to one 64-bit number. OnLateUpdate passes each foreground frame's values through
 * the byte-wise Fold, and OnDestroy hands the result to the trace and to finalValue. The order,
 * types and widths of the folded values are part of the result, so changing them invalidates
 * recorded hashes even when the game plays the same.
 */
#include "frontend/autoplay/state_hash.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/game_manager/game_manager.h"

namespace moonhop {

namespace {
constexpr uint64_t FNV_PRIME = 1099511628211ull;
}  // namespace

void StateHash::OnCreate() {
    // The first instance keeps the slot. A later one still folds, but OnDestroy returns early for
    // it and its value is not published.
    if (!current) current = this;
}

void StateHash::Fold(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    // XOR before multiply is the FNV-1a order; the unsigned product wraps modulo 2^64.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * FNV_PRIME;
}

void StateHash::FoldProgressRecord() {
    auto* gm = GameManager::Instance();
    if (!gm || !gm->HasLoadedProgress()) return;
    // The clock's stamps (daily reward, ad offers) are left out: they follow the wall clock.
    PlayerData record = gm->Progress().CreateSavingObject();
    Fold(record.currStage);
    Fold(record.currCoin);
    Fold(record.currJewel);
    Fold(record.currSkinIdx);
    for (const auto& skin : record.currSkinData) Fold(skin.skinIdx);
    // An absent list folds nothing, exactly like an empty one.
    for (const auto& pattern : record.currPatternData.value_or(std::vector<PatternData>{})) {
        Fold(pattern.patternType);
        Fold(pattern.patternTypeSubIdx);
        Fold(pattern.patternLayoutIdx);
        Fold(pattern.isInversed);
        for (bool acquired : pattern.coinsAcquired.value_or(std::vector<bool>{})) Fold(acquired);
    }
}

void StateHash::OnLateUpdate() {
    auto* gm = GameManager::Instance();
    // In the background nothing of the game moves: the frames a quit spends handing the last
    // save to the cloud are not part of the run.
    if (!gm || engine::Engine::Current().AppInBackground()) return;
    Fold(engine::Time::FrameCount());
    int state = static_cast<int>(gm->_playerState);
    Fold(state);
    Fold(gm->CurrStage());
    Fold(gm->CurrCoin());
    Fold(gm->CurrJewel());
    if (gm->frog) {
        if (auto* body = gm->frog->Body()) {
            engine::Vec2 position = body->Position(), velocity = body->Velocity();
            // Raw float bytes go in, so a last-bit difference, or -0 against 0, changes the hash.
            Fold(position);
            Fold(velocity);
        }
    }
    if (auto* camera = engine::Camera::Main()) Fold(camera->transform().Position().y);
    // If progress is not loaded at a change, nothing is added and the record waits for the next
    // change.
    if (state != lastState) FoldProgressRecord();
    lastState = state;
}

void StateHash::OnDestroy() {
    if (current != this) return;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    engine::trace::Emit("hash", {{"value", text}});
    finalValue = hash;
    current = nullptr;
}

}  // namespace moonhop
