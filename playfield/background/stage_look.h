#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/game_manager/play_field_ports.h"
#include "playfield/background/stage_look_table.h"

namespace engine {
class Camera;
class GameObject;
class ShapeRenderer;
class Skeleton;
class SpriteRenderer;
}  // namespace engine

namespace moonhop {

/// The stage's colour theme: the camera's clear colour, the gradient overlays (entry 0 the upper
/// one, the others lower ones) with their heights, one cloud layer per overlay and the tint of
/// every plant of the background sets. Only colours and transforms change: nothing is created.
class StageLook : public engine::Component, public StageLookPort {
public:
    engine::Ref<engine::Camera> mainCamera;
    std::vector<engine::Ref<engine::ShapeRenderer>> gradientMasks;
    /// One cloud layer per gradient overlay, same indexes.
    std::vector<engine::Ref<engine::SpriteRenderer>> clouds;
    /// The background's plant sets; every sprite or skeleton inside takes the plant tint.
    std::vector<engine::Ref<engine::GameObject>> plantGroups;

    /// Reads the data file's tables (the built-in look when it cannot be read).
    void LoadTable() { table = StageLookTable::Load(); }
    void SetTable(StageLookTable t) { table = std::move(t); }
    const StageLookTable& Table() const { return table; }

    /// Applies look `idx`; an index beyond the table wraps round it.
    void SetStageColor(int idx) override;
    int CurrentLook() const { return currentLook; }

private:
    void CollectPlants();

    StageLookTable table = StageLookTable::Default();
    std::vector<engine::Ref<engine::SpriteRenderer>> plantSprites;
    std::vector<engine::Ref<engine::Skeleton>> plantSkeletons;
    bool plantsCollected = false;
    int currentLook = -1;
};

}  // namespace moonhop
