#pragma once
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/game_manager/game_manager_fixture.h"
#include "playfield/background/camera_rig.h"
#include "support/game_manager_probe.h"

namespace moonhop::testing {

/// The game manager's scene plus the real camera rig on a screen of the given size, with a
/// bare object standing in for the frog.
class CameraRigScene : public GameManagerScene {
protected:
    engine::Camera* camera = nullptr;
    engine::GameObject* target = nullptr;
    engine::GameObject* playField = nullptr;
    CameraRig rig;

    void BuildRig(engine::Vec2 screen) {
        auto& cameraObject = engine::GameObject::Create("MainCamera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->orthographicSize = 9.6f;
        camera->SetScreenOverride(screen);
        playField = &engine::GameObject::Create("PlayField");
        target = &engine::GameObject::Create("Target", playField);
        rig = BuildCameraRig(cameraObject, *playField, target);
        gm->cam = rig.follow;
        gm->bgScroll = rig.scroll;
        gm->look = rig.look;
        Frames(1);
    }

    engine::Vec3 CameraPos() const { return camera->transform().Position(); }
    void Play() { GameManagerProbe::SetPlayerState(*gm, PlayerState::PLAYING); }
    void MoveTarget(float x, float y) { target->transform().SetPosition({x, y, 0}); }
};

}  // namespace moonhop::testing
