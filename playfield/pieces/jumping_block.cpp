/*
 * Answers the frog's touch on the block with sound, animation, particles and a buzz, then throws
 * the frog and counts the boost for the daily missions. The animator is looked up at creation, and
 * each optional partner is checked on its own, so a missing one skips just its own step.
 */
#include "playfield/pieces/jumping_block.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "game/game_manager/game_manager.h"
#include "playfield/pieces/piece_support.h"
#include "progression/daily_missions/daily_mission_manager.h"
#include "services/sound/sound_type.h"

namespace moonhop {

void JumpingBlock::OnCreate() { anim.Reset(Object().GetComponentInChildren<engine::Animator>(true)); }

void JumpingBlock::OnTriggerEnter(const engine::Contact& contact) {
    if (!IsFrog(contact)) return;
    auto* gm = GameManager::Instance();
    // The event is raised before the throw, so it goes out ahead of the jump.
    if (gm && gm->State().IsTutorialPause()) tutorialJumpingBlockEvent.Raise();
    PlayProtectedEffect(static_cast<int>(SoundType::JUMPING_BLOCK));
    if (auto* a = anim.Get()) a->SetTrigger(HASH_JUMP);
    engine::Transform& at = particlePoint.Get() ? particlePoint->transform() : transform();
    ShowPooledEffect(JUMP_PARTICLE_NAME, at.Position());
    BuzzIfAllowed();
    engine::Vec2 up = transform().Up();
    engine::Vec3 centre = transform().Position();
    if (gm && gm->frog) gm->frog->Jump(up, jumpingPower, true, centre.XY());
    engine::trace::Emit("boost", {{"power", jumpingPower}, {"x", centre.x}, {"y", centre.y}});
    if (auto* missions = DailyMissionManager::Instance()) missions->UpdateProgress(DailyMission::BOOST, 1);
}

}  // namespace moonhop
