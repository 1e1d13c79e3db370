#pragma once
#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/jump/aim_controls.h"
#include "game/jump/slingshot_aim.h"

namespace engine {
class Camera;
class UiText;
struct Touch;
}  // namespace engine

namespace moonhop {

class FrogPort;

/// The "FirstJump" page's brain: it animates the two instruction lines and, while the frog
/// hangs frozen, aims for it with the frog's own rule until a valid release throws it.
class FirstJumpTutorial : public engine::Component {
public:
    static constexpr float STARTING_FORCE_MIN = slingshot::STARTING_FORCE_MIN;
    static constexpr float FORCE_MULTIPLIER = slingshot::FORCE_MULTIPLIER;
    static constexpr float FORCE_LIMIT_MIN = slingshot::FORCE_LIMIT_MIN;
    static constexpr float FORCE_LIMIT_MAX = slingshot::FORCE_LIMIT_MAX;
    static constexpr float TEXT_FADE_SECONDS = 0.5f;
    /// How far to the right of its place a line starts sliding in (canvas units).
    static constexpr float TEXT_SLIDE_OFFSET = 50.0f;
    static constexpr const char* PAGE_NAME = "FirstJump";
    static constexpr const char* COMPLETE_ACTION = "FirstJump_Complete";

    // ---- scene references ----
    engine::Ref<engine::Camera> cam;
    FrogPort* frog = nullptr;
    engine::Ref<engine::UiText> text1, text2;

    int CurrStep() const { return currStep; }
    bool IsTweening() const { return m_IsTweening; }
    float FirePower() const { return firePower; }
    engine::Vec3 FireDir() const { return fireDir; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void SetStep(int step);
    void ShowLines(const char* term1, const char* term2, int stepAfter);
    engine::Tween LineIn(engine::UiText& text, engine::Vec2 home);
    engine::Tween Fade(engine::UiText& text, float to);
    void OnPress(const engine::Touch& touch);
    /// Keys, a controller or the one switch: the same steps as a finger, aimed by their pull.
    void OnControls(const AimControls::Reading& controls);
    void Advance();
    void SetAim(const slingshot::Aim& aim);
    void OnHold(const engine::Touch& touch);
    void OnRelease();
    void FireTutorialJump();
    void TogglePointer(bool on);
    engine::Vec3 ScreenToWorld(engine::Vec3 screen);

    int currStep = -1;
    bool m_IsTweening = false;
    engine::Vec3 initMousePos, currMousePos, tempDir, fireDir;
    float firePower = 0;
    engine::Vec2 text1Home, text2Home;  // where the lines rest, captured once
    bool homesKnown = false;
    engine::Sequence lines;
    AimControls aimControls;
};

}  // namespace moonhop
