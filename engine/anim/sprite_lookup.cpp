/*
 * Holds one shared lookup function and calls it by name; an empty name or an empty lookup gives
 * null.
 */
#include "engine/anim/sprite_lookup.h"

#include <utility>

namespace engine {

namespace {
// Built on first use, so static constructors elsewhere can install a lookup early.
SpriteLookup& Installed() {
    static SpriteLookup lookup;
    return lookup;
}
}  // namespace

SpriteLookup SetSpriteLookup(SpriteLookup lookup) { return std::exchange(Installed(), std::move(lookup)); }

bool HasSpriteLookup() { return static_cast<bool>(Installed()); }

std::shared_ptr<Sprite> LookUpSprite(std::string_view name) {
    auto& lookup = Installed();
    return lookup && !name.empty() ? lookup(name) : nullptr;
}

}  // namespace engine
