/*
 * Hangs a centred row of dimmed lamps under a given button and puts the rewarded-ad offer on that
 * same button, lamps first, so that the row is complete by the time the offer is added.
 */
#include "frontend/screens/watch_ad_offer.h"

#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "frontend/kit/screen_kit.h"
#include "progression/rewarded_ads/ui_watch_rewarded_ad.h"
#include "progression/rewarded_ads/ui_watch_rewarded_ad_indicator.h"

namespace moonhop {

namespace {
constexpr float LAMP = 34;
constexpr float LAMP_SPACING = 56;
constexpr float LAMP_GAP = 34;  // between the button's bottom edge and the lamps' centres
}  // namespace

UIWatchRewardedAd& AttachWatchAdOffer(engine::Button& button) {
    engine::GameObject& object = button.Object();
    // Measured from the button's centre, so half its height reaches the bottom edge: a button 150
    // high gives -75 - 34 = -109.
    float below = -object.GetComponent<engine::RectTransform>()->SizeDelta().y * 0.5f - LAMP_GAP;
    auto& row = engine::ui::CreateElement("Indicators", &object,
                                          {LAMP_SPACING * UIWatchRewardedAd::WATCH_COUNT_MAX, LAMP}, {0, below});
    for (int i = 0; i < UIWatchRewardedAd::WATCH_COUNT_MAX; ++i) {
        // Keeps the row centred for an odd or even count: three lamps would sit at -56, 0 and 56,
        // two at -28 and 28.
        float x = LAMP_SPACING * (static_cast<float>(i) - (UIWatchRewardedAd::WATCH_COUNT_MAX - 1) * 0.5f);
        auto& lamp = engine::ui::CreateImage("Indicator" + std::to_string(i), &row, UIWatchRewardedAdIndicator::DIMMED,
                                             {LAMP, LAMP}, {x, 0});
        lamp.SetSprite(screen_kit::SpriteOf(screen_kit::Art::Circle));
        lamp.SetRaycastTarget(false);
        lamp.Object().AddComponent<UIWatchRewardedAdIndicator>();
    }
    return object.AddComponent<UIWatchRewardedAd>();
}

}  // namespace moonhop
