#pragma once
#include "engine/ui/graphic.h"

namespace moonhop {

/// A solid rectangle with rounded corners: the one shape every panel, button and badge of
/// the screens is drawn with until their art arrives. A radius of half the short side
/// makes a pill or a disc.
class RoundedRect : public engine::Graphic {
public:
    /// Corner radius in canvas units; clamped to half the short side when drawn.
    float radius = 32;

    void Populate(engine::UiDrawList& list, engine::Color drawColor) const override;
    /// Only the rounded shape takes touches, so neighbouring round buttons never steal taps.
    bool HitTest(engine::Vec2 world) const override;
};

}  // namespace moonhop
