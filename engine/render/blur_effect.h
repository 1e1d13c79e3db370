#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class RenderContext;
class Texture;

/// Blurs what its camera drew (put it on the camera's object): a downscaled copy of the
/// frame, softened and laid over it with the blur amount as opacity. Blur in and out
/// animate in real time, so a paused game (time scale 0) still fades.
class BlurEffect : public Component {
public:
    float fadeSeconds = 0.35f;
    int downscale = 8;  // frame pixels per blurred pixel along each axis

    /// Turns the effect on (it draws whatever amount it holds).
    void Enable() { SetEnabled(true); }
    void BlurIn();
    void BlurOut();
    void BlurAtOnce();
    /// No blur, immediately.
    void Clear();
    /// Blur in or out still moving.
    bool IsAnimating() const { return amount != target; }
    float Amount() const { return amount; }

    void OnUpdate() override;
    /// Called by the render system after the camera's renderers (or by a screen pass).
    void Render(RenderContext& context);

private:
    float amount = 0;
    float target = 0;
    std::vector<uint32_t> frame;
    std::vector<uint8_t> small;
    std::vector<uint8_t> temp;
    std::shared_ptr<Texture> texture;
};

}  // namespace engine
