#pragma once
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/game_manager/play_field_ports.h"

namespace engine {
class GameObject;
}

namespace moonhop {

/// The scenery behind the course: three layers hanging on the camera that slide down at their
/// own rates as the stage climbs, a background moon that sinks a little, a cloud band, and one
/// of three plant sets. After a cleared stage the layers rise into place from below.
class BackgroundScrollDown : public engine::Component, public BackgroundPort {
public:
    static constexpr int SCROLL_OBJECTS_COUNT = 3;
    static constexpr engine::Vec3 CLOUD_BODY_INIT_POS_MAIN{0, -5.9f, 15};
    static constexpr engine::Vec3 CLOUD_BODY_INIT_POS_INGAME{0, -3.9f, 15};
    static constexpr engine::Vec3 BACKGROUND_ENDING_SCENE_INIT_POS{0, -20, 0};
    static constexpr engine::Vec3 MOON_INIT_POS{0, 11, 10};
    static constexpr engine::Vec3 MOON_DEST_POS{0, 9.608f, 10};

    bool isOn = false;
    engine::Ref<engine::GameObject> initParent;
    std::array<engine::Ref<engine::GameObject>, SCROLL_OBJECTS_COUNT> scrollObjects;
    /// How far each layer slides down over a whole stage: the far hills least.
    std::array<float, SCROLL_OBJECTS_COUNT> scrollOffsets{3.0f, 6.0f, 11.0f};
    /// Two objects per plant set: set k is entries 2k and 2k + 1.
    std::vector<engine::Ref<engine::GameObject>> scrollObjectsByType;
    engine::Ref<engine::GameObject> cloudBody;
    engine::Ref<engine::GameObject> moon;

    void OnFixedStep() override;

    // BackgroundPort
    void Initialize(bool isBackgroundShowUp) override;
    void Toggle(bool toggle, ScrollObject type) override;

    /// Places the layers and the moon for a scroll progress (0 at a stage's start, 1 at its end).
    void Scroll(float scrollProgress);
    /// Every layer hangs on `initParent` again.
    void SetParent();
    /// Leaves the layers in the world where they are (the camera rises away from them).
    void ResetParent();

    /// The plant set on show, or NONE.
    ScrollObject CurrentSet() const { return currentSet; }

private:
    engine::Routine BackgroundShowUp();
    void SetLayersLocal(engine::Vec3 position);

    float progress = 0;
    float showUpT = 0;
    engine::RoutineHandle showUp;
    ScrollObject currentSet = ScrollObject::NONE;
};

}  // namespace moonhop
