/*
 * Looks sprites up in a name-ordered map: an unknown name gives null without adding an entry, and
 * names are listed in ascending order.
 */
#include "engine/assets/sprite_atlas.h"

namespace engine {

std::shared_ptr<Sprite> SpriteAtlas::Get(const std::string& name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(sprites.size());
    for (const auto& [name, sprite] : sprites) names.push_back(name);
    return names;
}

}  // namespace engine
