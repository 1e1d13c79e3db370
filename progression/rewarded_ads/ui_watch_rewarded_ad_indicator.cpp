/*
 * Recolours a UI image to show an on/off state, fading when the state changes. OnCreate finds the
 * image and colours it for the current state; SetActivated needs that image and, without it,
 * returns with the state unchanged.
 */
#include "progression/rewarded_ads/ui_watch_rewarded_ad_indicator.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace moonhop {

void UIWatchRewardedAdIndicator::OnCreate() {
    image.Reset(GetComponent<engine::Image>());
    if (auto* lamp = image.Get()) lamp->SetColor(m_IsActivated ? LIT : DIMMED);
}

void UIWatchRewardedAdIndicator::SetActivated(bool on) {
    engine::Image* lamp = image.Get();
    if (!lamp) return;
    engine::Color target = on ? LIT : DIMMED;
    if (on == m_IsActivated) {
        fade.Kill();
        lamp->SetColor(target);
        return;
    }
    m_IsActivated = on;
    // An earlier fade still running would write the same colour against the new one.
    fade.Kill();
    // Real time: the offer may sit over a paused stage.
    fade = engine::tween::To([lamp] { return lamp->GetColor(); }, [lamp](engine::Color c) { lamp->SetColor(c); },
                             target, FADE_SECONDS)
               .SetEase(engine::Ease::OutQuad)
               .SetUpdate(true)
               .SetLink(&Object());
}

}  // namespace moonhop
