/*
 * Looks up the game manager anew on each call and hands out its parts, or the manager itself as
 * the flow port, so a pointer is good only while that manager lives.
 */
#include "game/game_manager/game_roles.h"

#include "game/game_manager/game_manager.h"

namespace moonhop::game {

PlayStateMachine* State() {
    auto* gm = GameManager::Instance();
    return gm ? &gm->State() : nullptr;
}

const ProgressStore* Progress() {
    auto* gm = GameManager::Instance();
    return gm ? &gm->Progress() : nullptr;
}

const CourseBuilder* Course() {
    auto* gm = GameManager::Instance();
    return gm ? &gm->Course() : nullptr;
}

PlayFlowPort* Flow() { return GameManager::Instance(); }

ProgressPorts Ports() {
    auto* gm = GameManager::Instance();
    return gm ? gm->Ports() : ProgressPorts{};
}

}  // namespace moonhop::game
