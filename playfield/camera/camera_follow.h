#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/game_manager/play_field_ports.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace moonhop {

class BackgroundScrollDown;
class Wall;

/// How the view fits a screen shape: the sideways shift on screens taller than the reference,
/// the wider set-up on tablets.
struct ScreenFit {
    bool isHorizontalMove = false;
    bool isTablet = false;
    float followOffset_Width = 0;
    /// The orthographic size on tablets (the scene's value is kept otherwise).
    float orthographicSize = 0;
};
ScreenFit FitScreen(engine::Vec2 screenPixels);
/// The half-height of the view on this screen: `sceneHalfHeight` unless a tablet's is smaller.
float FittedHalfHeight(engine::Vec2 screenPixels, float sceneHalfHeight);

/// Keeps the frog in view: rises only, lags behind with a damped approach, shifts sideways on
/// tall screens, and at the end of a stage rises 50 units in a straight line.
class CameraFollow : public engine::Component, public CameraPort {
public:
    static constexpr float STANDARD_SCREEN_HEIGHT = 1920.0f;
    static constexpr float STANDARD_SCREEN_WIDTH = 1080.0f;
    static constexpr float FOLLOW_OFFSET_HEIGHT = 4.0f;
    static constexpr float FOLLOW_OFFSET_HEIGHT_TABLET = 1.0f;
    /// How far below the view's bottom edge the dead line sits.
    static constexpr float DEAD_LINE_MARGIN = 1.65f;
    static constexpr float ENDING_RISE = 50.0f;
    static constexpr float ENDING_DURATION = 0.2f;
    static constexpr float ENDING_SPEED = 0.25f;

    engine::Ref<engine::GameObject> target;
    /// Fraction of the remaining distance covered per second of physics step: about 0.2 s of lag.
    float damping = 5.0f;
    engine::Ref<engine::GameObject> deadLine;
    /// The side walls moved onto the screen edges on tablets.
    std::vector<engine::Ref<Wall>> walls;

    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;

    // CameraPort
    void Initialize() override;
    float InitPosY() const override { return initPos.y; }
    float PositionY() const override;
    /// The half-height the view has once fitted to the screen (also before the first frame).
    float OrthographicHalfHeight() const override;
    void PlaceAt(engine::Vec3 position) override;

    float InitPos_Y() const { return initPos.y; }
    void PlayEndingScene() override;

    bool IsFollowing() const { return isFollowing; }
    bool IsHorizontalMove() const { return isHorizontalMove; }
    float FollowOffsetHeight() const { return followOffset_Height; }

private:
    void CaptureInitPos();
    /// The one-time screen adaptation; runs before the camera's first step or frame.
    void AdaptToScreen();
    bool ShouldFollow() const;
    engine::Routine EndingSceneProcess();

    engine::Camera* cam = nullptr;
    engine::Transform* tr = nullptr;
    BackgroundScrollDown* scroll = nullptr;
    engine::Vec3 initPos;
    engine::Vec3 followPos;
    float followOffset_Height = FOLLOW_OFFSET_HEIGHT;
    float followOffset_Width = 0;
    bool isFollowing = true;
    bool isHorizontalMove = false;
    bool hasInitPos = false;
    bool isAdapted = false;
    // the ending rise; kept here so the routine holds nothing across its waits
    engine::Vec3 endingFrom, endingTo;
    float endingT = 0;
};

}  // namespace moonhop
