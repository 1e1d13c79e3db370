#pragma once
#include "playfield/background/background_scroll_down.h"
#include "playfield/background/stage_look.h"
#include "playfield/camera/camera_follow.h"

namespace engine {
class GameObject;
}

namespace moonhop {

/// The parts of the main camera that follow the frog and draw the scenery.
struct CameraRig {
    CameraFollow* follow = nullptr;
    BackgroundScrollDown* scroll = nullptr;
    StageLook* look = nullptr;
    engine::GameObject* deadLine = nullptr;
};

/// Hangs the scenery on the camera (sky overlays, cloud band, background moon, three hill
/// layers with the three plant sets) and adds the follow, the scroll and the stage look.
/// The dead line and the side walls are made too unless the scene already has them.
/// `target` (the frog) may be null and set on the follow later.
CameraRig BuildCameraRig(engine::GameObject& cameraObject, engine::GameObject& playField, engine::GameObject* target);

}  // namespace moonhop
