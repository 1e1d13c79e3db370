/*
 * Fits the view to the screen once, then on each fixed step moves the camera part of the way
 * towards followPos, an aim kept above the target. The position captured first is the one
 * Initialize returns to. Code that places the camera outright also sets followPos, or the next
 * step would pull the view back to the old aim. The ending switches following off and lets a
 * routine write the position instead.
 */
#include "playfield/camera/camera_follow.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "game/game_manager/game_roles.h"
#include "game/game_manager/play_flow_port.h"
#include "game/play_state/play_state_machine.h"
#include "playfield/background/background_scroll_down.h"
#include "playfield/pieces/wall.h"
#include "services/comfort/play_options.h"
#include "services/device/cross_platform_manager.h"
#include "services/tuning/tuning.h"

namespace moonhop {

namespace {
// The end point itself at t = 1, so a rise ends exactly where it aimed.
engine::Vec3 LerpClamped(engine::Vec3 a, engine::Vec3 b, float t) {
    return t >= 1 ? b : engine::Vec3::Lerp(a, b, engine::mathf::Clamp01(t));
}
}  // namespace

ScreenFit FitScreen(engine::Vec2 screenPixels) {
    ScreenFit fit;
    // An empty screen size keeps the scene's own view and avoids a division by zero below.
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return fit;
    const float r = screenPixels.y / screenPixels.x;
    const float reference = CameraFollow::STANDARD_SCREEN_HEIGHT / CameraFollow::STANDARD_SCREEN_WIDTH;
    if (r > reference) {
        fit.isHorizontalMove = true;
        // The screen's half-width in reference pixels once its height is scaled to 1920. For 1080
        // by 2340 that is about 443, so the shift is (540 - 443) / 100, or about 0.97 units.
        const float currScreenHalfWidth = CameraFollow::STANDARD_SCREEN_HEIGHT / screenPixels.y * screenPixels.x * 0.5f;
        fit.followOffset_Width = (CameraFollow::STANDARD_SCREEN_WIDTH * 0.5f - currScreenHalfWidth) / 100.0f;
    } else if (r < reference) {
        // the view stays as wide as the course whatever the tablet's shape
        fit.isTablet = true;
        // Half-height is half-width times height over width: a 1536 by 2048 screen has r = 1.333,
        // so a course half-width of 3 gives 4.
        fit.orthographicSize = r * Tuning::Current().course.halfWidth;
    }
    return fit;
}

float FittedHalfHeight(engine::Vec2 screenPixels, float sceneHalfHeight) {
    ScreenFit fit = FitScreen(screenPixels);
    return fit.isTablet ? fit.orthographicSize : sceneHalfHeight;
}

void CameraFollow::OnCreate() {
    tr = &transform();
    cam = GetComponent<engine::Camera>();
    scroll = GetComponent<BackgroundScrollDown>();
    CaptureInitPos();
}

void CameraFollow::CaptureInitPos() {
    // Later calls must not take a camera that has already moved for the starting point.
    if (hasInitPos) return;
    hasInitPos = true;
    initPos = transform().Position();
    followPos = {0, 0, initPos.z};
}

void CameraFollow::OnStart() { AdaptToScreen(); }

void CameraFollow::AdaptToScreen() {
    // OnStart and each fixed step call this; whichever comes first does the work.
    if (isAdapted) return;
    isAdapted = true;
    CaptureInitPos();
    followOffset_Height = FOLLOW_OFFSET_HEIGHT;
    if (!cam) cam = GetComponent<engine::Camera>();
    if (!cam) return;
    ScreenFit fit = FitScreen(cam->ScreenPixels());
    isHorizontalMove = fit.isHorizontalMove;
    if (fit.isHorizontalMove) followOffset_Width = fit.followOffset_Width;
    if (!fit.isTablet) return;
    if (auto* device = CrossPlatformManager::Instance()) device->bIsTablet = true;
    followOffset_Height = FOLLOW_OFFSET_HEIGHT_TABLET;
    cam->orthographicSize = fit.orthographicSize;
    // The dead line was placed for the scene's view, so it has to move with the new bottom edge: a
    // size of 4 puts it at y = -5.65.
    if (auto* line = deadLine.Get())
        line->transform().SetLocalPosition({0, -(cam->orthographicSize + DEAD_LINE_MARGIN), 0});
    for (auto& wall : walls) {
        if (auto* w = wall.Get()) w->OnDeviceTablet();
    }
}

bool CameraFollow::ShouldFollow() const {
    if (!isFollowing) return false;
    auto* state = game::State();
    if (!state) return false;
    return state->State() == PlayerState::PLAYING || state->State() == PlayerState::STAGECLEAR;
}

void CameraFollow::OnFixedStep() {
    AdaptToScreen();
    auto* followed = target.Get();
    if (!followed || !ShouldFollow()) return;
    const engine::Vec3 targetPos = followed->transform().Position();
    engine::Vec3 pos = tr->Position();
    // never downwards: a falling frog leaves the view towards the dead line
    if (pos.y < targetPos.y + followOffset_Height) followPos.y = targetPos.y + followOffset_Height;
    // The sign of the target's x picks the side. At exactly 0 the previous side stays, so crossing
    // the centre swings the aim over once.
    if (isHorizontalMove) {
        if (targetPos.x < 0) followPos.x = -followOffset_Width;
        else if (targetPos.x > 0) followPos.x = followOffset_Width;
    }
    // With damping 5 and a step of 0.02 s the camera covers a tenth of the gap, so 2 units become
    // 1.8. A product of 1 or more lands on the aim without overshooting.
    tr->SetPosition(LerpClamped(pos, followPos, damping * engine::Time::FixedDeltaTime()));
}

void CameraFollow::Initialize() {
    CaptureInitPos();
    transform().SetPosition(initPos);
    isFollowing = true;
    // Drops the aim of the previous run, which never moves down by itself and would draw the
    // camera up again.
    followPos = initPos;
}

float CameraFollow::PositionY() const { return transform().Position().y; }

void CameraFollow::PlaceAt(engine::Vec3 position) {
    transform().SetPosition(position);
    followPos = position;
}

float CameraFollow::OrthographicHalfHeight() const {
    auto* camera = cam ? cam : GetComponent<engine::Camera>();
    if (!camera) return 0;
    // After the adaptation the camera already holds the fitted size; before it, the same fit is
    // worked out here without changing the camera.
    if (isAdapted) return camera->orthographicSize;
    return FittedHalfHeight(camera->ScreenPixels(), camera->orthographicSize);
}

void CameraFollow::PlayEndingScene() { StartRoutine(EndingSceneProcess()); }

engine::Routine CameraFollow::EndingSceneProcess() {
    if (!scroll) scroll = GetComponent<BackgroundScrollDown>();  // it may be added after the camera
    // Must precede the rise, or the layers would travel up with the camera.
    if (scroll) scroll->ResetParent();
    isFollowing = false;
    endingFrom = tr->Position();
    // Also brings x back to 0, undoing any sideways shift during the rise.
    endingTo = {0, endingFrom.y + ENDING_RISE, endingFrom.z};
    endingT = 0;
    if (auto* flow = game::Flow()) flow->PlayMoonAnimation(MoonAnimation::GROW);
    while (endingT < ENDING_DURATION) {
        // At 0.25 per second the 0.2 is reached after about 0.8 s. From y = 10, endingT = 0.1
        // gives t = 0.5 and y = 35, and the end is y = 60.
        endingT += ENDING_SPEED * engine::Time::DeltaTime();
        // With reduced motion the rise starts and stops softly instead of at full speed.
        const float t = endingT / ENDING_DURATION;
        const bool gentle = play_options::IsOn(PlayOption::REDUCED_MOTION);
        tr->SetPosition(LerpClamped(endingFrom, endingTo, gentle ? engine::mathf::SmoothStep01(t) : t));
        co_await engine::NextFrame();
    }
}

}  // namespace moonhop
