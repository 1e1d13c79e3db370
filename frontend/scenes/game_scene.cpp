#include "frontend/scenes/game_scene.h"

#include "engine/core/object.h"
#include "engine/render/render_system.h"

namespace moonhop {

void BuildGameScene(engine::Scene& /*scene*/) {
    engine::GameObject::Create("GameManager");
    if (auto* render = engine::RenderSystem::Current()) render->SetClearColor({0.13f, 0.18f, 0.36f, 1});
}

}  // namespace moonhop
