// The table of everything the scene wires into the game manager. Every read of these
// tolerates an empty one, so without this table a forgotten wire would only show as a
// screen that never updates.
#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "game/game_manager/game_manager.h"

namespace moonhop {

namespace {
using engine::IsSet;
constexpr const char* FILLED_IN_PLAY = "filled while playing: the fish the generator has out";
}  // namespace

std::vector<engine::SceneReference> GameManager::SceneReferences() const {
    std::vector<engine::SceneReference> table;
    auto add = [&table](std::string name, bool isSet, const char* optionalBecause = nullptr) {
        engine::AddReference(table, std::move(name), isSet, optionalBecause);
    };
    // play field
    add("frog", IsSet(frog));
    add("cam", IsSet(cam));
    add("bgScroll", IsSet(bgScroll));
    add("moon", IsSet(moon));
    add("startingPoint", IsSet(startingPoint));
    add("look", IsSet(look));
    add("fader", IsSet(fader));
    add("playObj", IsSet(playObj));
    add("dieParticle", IsSet(dieParticle));
    add("bubble", IsSet(bubble));
    add("fishes", IsSet(fishes), FILLED_IN_PLAY);
    add("fishNames", IsSet(fishNames));
    add("freeFish", IsSet(freeFish));
    // screens
    add("screens", IsSet(screens));
    add("scroll", IsSet(scroll));
    // game over
    add("showRoulette", IsSet(showRoulette));
    // tutorial
    add("tutorialMask", IsSet(tutorialMask));
    add("tutorialManager", IsSet(tutorialManager));
    add("listenJumpingBlockEvent", IsSet(listenJumpingBlockEvent));
    add("clearJumpingBlockEvent", IsSet(clearJumpingBlockEvent));
    // progress and content
    add("soundEffects", IsSet(soundEffects));
    return table;
}

}  // namespace moonhop
