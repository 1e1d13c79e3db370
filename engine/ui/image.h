#pragma once
#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where a fill starts: for horizontal fills left/right, vertical bottom/top, radial the
/// edge at the start angle.
enum class FillOrigin { Left, Right, Bottom, Top };

/// A picture or a solid rectangle. Filled images show only `fillAmount` of themselves,
/// growing from one edge (bars) or around the centre (dials, timers).
class Image : public Graphic {
public:
    /// The picture; none draws a solid rectangle of the image's colour.
    void SetSprite(std::shared_ptr<const engine::Sprite> s) { sprite = std::move(s); }
    const std::shared_ptr<const engine::Sprite>& GetSprite() const { return sprite; }
    bool HasSprite() const { return sprite && sprite->texture; }
    /// Sizes the rectangle to the picture's own pixels (one canvas unit each).
    void SetNativeSize();

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { fillAmount = mathf::Clamp01(amount); }

    const Texture* MainTexture() const override { return HasSprite() ? sprite->texture.get() : nullptr; }
    engine::Rect MainRegion() const override { return HasSprite() ? sprite->region : engine::Rect{}; }
    void Populate(UiDrawList& list, Color drawColor) const override;

private:
    void PopulateLinear(UiDrawList& list, Color c) const;
    void PopulateRadial(UiDrawList& list, Color c) const;
    Vec2 UvAt(Vec2 local) const;

    std::shared_ptr<const engine::Sprite> sprite;
    float fillAmount = 1;
};

}  // namespace engine
