#pragma once
#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Image;
}

namespace moonhop {

/// One lamp of a watch-for-coins offer: lit for a watch left, dimmed for one used.
class UIWatchRewardedAdIndicator : public engine::Component {
public:
    static constexpr engine::Color LIT = engine::Color::White();
    static constexpr engine::Color DIMMED{0.5f, 0.5f, 0.5f, 1};
    static constexpr float FADE_SECONDS = 1;
    /// A spent lamp's size while colour cues are on.
    static constexpr float SPENT_SCALE = 0.55f;

    bool IsActivated() const { return m_IsActivated; }
    /// The same value recolours at once; a change fades to the new colour.
    void SetActivated(bool on);

    void OnCreate() override;

private:
    void ShowSize();

    engine::Ref<engine::Image> image;
    bool m_IsActivated = false;
    engine::Tween fade;
};

}  // namespace moonhop
