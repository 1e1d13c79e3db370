#pragma once

namespace engine {
class GameObject;
}

namespace moonhop {

/// The splash where the frog falls: an inactive object the game manager moves to the frog and
/// shows on game over. It plays once and switches itself off when its last drop has faded, so
/// "inactive" means "finished".
engine::GameObject& BuildDeathEffect();

}  // namespace moonhop
