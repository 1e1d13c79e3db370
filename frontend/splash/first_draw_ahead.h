#pragma once

namespace engine {
class Scene;
}

namespace moonhop {

/// Does behind the logo what the game scene's first drawn frame would otherwise do while the
/// player waits for the menu: decodes every image of `scene`, uploads the sprites that show
/// upright, and lays out and renders the texts that show. Nothing of it is needed by a run that
/// draws nothing; all of it fills caches the first frames would fill the same way, and a text
/// that changes before then is simply done again.
void PrepareFirstDraw(const engine::Scene& scene);

}  // namespace moonhop
