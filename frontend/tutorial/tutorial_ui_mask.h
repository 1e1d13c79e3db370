#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/tutorial/tutorial_ports.h"

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace moonhop {

/// The UI spotlight: a full-screen dim with a soft round hole that fades in or out around a
/// target of the play field in half a second of real time, following it while it fades.
class TutorialUIMask : public engine::Component, public TutorialMaskPort {
public:
    static constexpr float MASKED_ALPHA = 0.75f;
    /// Progress per real second: a fade lasts half a second.
    static constexpr float FADE_SPEED = 2.0f;

    // ---- set in the scene ----
    engine::Ref<engine::RectTransform> baseRectTransform;
    engine::Ref<engine::RectTransform> circularMask;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// The canvas the mask lives in (it turns screen points into its own space).
    engine::Ref<engine::Canvas> uiCam;

    void FadeMask(engine::GameObject* target) override;
    /// Keeps the shown spotlight on its target while the camera settles.
    void OnLateUpdate() override;
    void ResetMask() override;
    bool IsFadeInAvailable() const override { return !isMasked && !isProcessing; }
    bool IsMasked() const { return isMasked; }
    bool IsProcessing() const { return isProcessing; }
    float Opacity() const;

    /// A dim square with a feathered transparent hole in the middle; the hole's radius is
    /// `holeFraction` of the side.
    static std::shared_ptr<engine::Sprite> MakeSpotlightSprite(int side, float holeFraction, float featherFraction);

private:
    engine::Routine Fade(float from, float to);
    void PlaceOver(engine::GameObject& target);
    void SetOpacity(float alpha);

    bool isMasked = false;
    bool isProcessing = false;
    engine::Ref<engine::GameObject> target;
    float progress = 0;
};

}  // namespace moonhop
