// The UI spotlight's fades, its placement over a world target and its generated picture.
#include "frontend/tutorial/tutorial_ui_mask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "frontend/tutorial/canvas_projection.h"

namespace moonhop {

// Dims the screen around a target by animating one canvas group's opacity and moving the round
// hole over the target. FadeMask picks the direction from the current masked state and starts a
// routine; that routine places the hole itself until it ends, after which OnLateUpdate keeps it on
// the target. ResetMask drops everything back to the unmasked state.
float TutorialUIMask::Opacity() const {
    auto* group = canvasGroup.Get();
    return group ? group->alpha : 0;
}

void TutorialUIMask::SetOpacity(float alpha) {
    if (auto* group = canvasGroup.Get()) group->alpha = alpha;
}

// Works as a toggle: a shown mask fades out, a hidden one fades in. Calls during a fade are
// dropped, not queued, and a fade-out needs a target too.
void TutorialUIMask::FadeMask(engine::GameObject* newTarget) {
    if (!newTarget || isProcessing) return;
    target.Reset(newTarget);
    isProcessing = true;
    engine::trace::Emit("tutorial_mask", {{"fade", isMasked ? "out" : "in"}});
    StartRoutine(isMasked ? Fade(MASKED_ALPHA, 0) : Fade(0, MASKED_ALPHA));
}

engine::Routine TutorialUIMask::Fade(float from, float to) {
    progress = 0;
    while (true) {
        if (auto* t = target.Get()) PlaceOver(*t);
        progress += FADE_SPEED * engine::Time::UnscaledDeltaTime();
        // Progress can overshoot on a long frame, so it is capped here. A first frame of 0.1 s
        // gives progress 0.2 and, fading in, opacity 0.15.
        SetOpacity(std::lerp(from, to, std::min(progress, 1.0f)));
        if (progress >= 1) break;
        co_await engine::NextFrame();
    }
    // Flipped only after the last opacity is set, so IsMasked keeps its old answer during the
    // whole fade.
    isMasked = !isMasked;
    isProcessing = false;
}

void TutorialUIMask::OnLateUpdate() {
    if (!isMasked || isProcessing) return;
    if (auto* t = target.Get()) PlaceOver(*t);
}

void TutorialUIMask::ResetMask() {
    // Stopped first; a fade left running would flip the flags cleared below.
    StopAllRoutines();
    isMasked = isProcessing = false;
    if (auto* circle = circularMask.Get()) circle->SetAnchoredPosition({});
    SetOpacity(0);
}

void TutorialUIMask::PlaceOver(engine::GameObject& t) {
    auto* canvas = uiCam.Get();
    auto* base = baseRectTransform.Get();
    auto* circle = circularMask.Get();
    if (!canvas || !base || !circle) return;
    if (auto local = CanvasLocalPoint(t.transform().Position(), *canvas, base->transform())) {
        circle->SetAnchoredPosition(*local);
    }
}

std::shared_ptr<engine::Sprite> TutorialUIMask::MakeSpotlightSprite(int side, float holeFraction,
                                                                    float featherFraction) {
    // Painted when first drawn: a run that never shows the tutorial never holds its pixels.
    auto paint = [side, holeFraction, featherFraction](uint8_t* pixels) {
        const float centre = static_cast<float>(side) * 0.5f;
        const float inner = holeFraction * static_cast<float>(side);
        // At least one pixel, which also keeps the division below from dividing by zero. With side
        // 256, hole 0.25 and feather 0.1, a pixel 76.8 from the centre gets t = 0.5 and alpha 128.
        const float feather = std::max(1.0f, featherFraction * static_cast<float>(side));
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                float dx = static_cast<float>(x) + 0.5f - centre;
                float dy = static_cast<float>(y) + 0.5f - centre;
                float t = std::clamp((std::sqrt(dx * dx + dy * dy) - inner) / feather, 0.0f, 1.0f);
                float alpha = t * t * (3 - 2 * t);  // smoothstep: a soft rim, no visible ring
                size_t i = (static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 4;
                pixels[i] = pixels[i + 1] = pixels[i + 2] = 0;
                pixels[i + 3] = static_cast<uint8_t>(std::lround(alpha * 255));
            }
        }
    };
    auto texture = engine::Texture::Drawn(side, side, paint, "tutorial_spotlight");
    texture->SetSmooth(true);
    return engine::Sprite::FromTexture(texture);
}

}  // namespace moonhop
