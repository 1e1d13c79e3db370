#include "progression/rewarded_ads/ui_watch_rewarded_ad_indicator.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "services/comfort/play_options.h"

namespace moonhop {

void UIWatchRewardedAdIndicator::OnCreate() {
    image.Reset(GetComponent<engine::Image>());
    if (auto* lamp = image.Get()) lamp->SetColor(m_IsActivated ? LIT : DIMMED);
    ShowSize();
}

void UIWatchRewardedAdIndicator::ShowSize() {
    // With colour cues a spent lamp is also smaller, so lit and spent differ by shape too.
    const bool small = !m_IsActivated && play_options::IsOn(PlayOption::COLOUR_CUES);
    const float scale = small ? SPENT_SCALE : 1.0f;
    Object().transform().SetLocalScale({scale, scale, 1});
}

void UIWatchRewardedAdIndicator::SetActivated(bool on) {
    engine::Image* lamp = image.Get();
    if (!lamp) return;
    engine::Color target = on ? LIT : DIMMED;
    if (on == m_IsActivated) {
        fade.Kill();
        lamp->SetColor(target);
        ShowSize();
        return;
    }
    m_IsActivated = on;
    ShowSize();
    fade.Kill();
    // Real time: the offer may sit over a paused stage.
    fade = engine::tween::To([lamp] { return lamp->GetColor(); }, [lamp](engine::Color c) { lamp->SetColor(c); },
                             target, FADE_SECONDS)
               .SetEase(engine::Ease::OutQuad)
               .SetUpdate(true)
               .SetLink(&Object());
}

}  // namespace moonhop
