#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

/// Sprites by name over one or more atlas pages, as the content build writes them: an index
/// JSON {"pages":[{"image":"x.png","sprites":[{"name","x","y","w","h","pivot":[px,py],"ppu"}]}]}.
class SpriteAtlas {
public:
    /// The sprite called `name`, or null.
    std::shared_ptr<Sprite> Get(const std::string& name) const;
    std::vector<std::string> Names() const;
    size_t Count() const { return sprites.size(); }
    void Add(std::shared_ptr<Sprite> sprite) { sprites[sprite->name] = std::move(sprite); }

private:
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

}  // namespace engine
