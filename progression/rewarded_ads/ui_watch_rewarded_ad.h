#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "platform/ads_kit.h"
#include "progression/progress_ports.h"

namespace engine {
class Button;
class Graphic;
}  // namespace engine

namespace moonhop {

class UIWatchRewardedAdIndicator;

/// A watch-an-ad-for-coins button with its row of lamps, one lit per watch left. Five
/// finished watches are allowed per window; the window opens with its first finished watch
/// and, once all five are used, closes a full day of server time after it. Only the button
/// that started an ad counts it, and only an ad shown for free coins: a revive's ad never
/// counts. Every offer button shares the count kept in the player's progress.
class UIWatchRewardedAd : public engine::Component {
public:
    /// What it asks of the game, handed over by the scene that builds it.
    ProgressPorts ports;
    static constexpr int WATCH_COUNT_MAX = 5;
    static constexpr float UNWATCHABLE_ALPHA = 200.0f / 255.0f;

    engine::Ref<engine::Button> m_WatchButton;
    engine::Ref<engine::Graphic> m_WatchButtonImg;

    bool IsWatchable() const { return m_IsWatchable; }
    /// Also recolours the button: faded while the limit holds.
    void SetWatchable(bool on);
    bool IsWatching() const { return m_IsWatching; }
    const std::vector<engine::Ref<UIWatchRewardedAdIndicator>>& Indicators() const { return m_Indicators; }

    /// The button's tap: the limit alert when exhausted, else the ad.
    void OnClickButton();
    /// Re-reads the count and the window and shows them.
    void RefreshState();

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnSkipped(const AdEvent& event);
    void OnCompleted(const AdEvent& event);
    void RecordFirstWatchTime();
    void SetInteractable(bool on);

    std::vector<engine::Ref<UIWatchRewardedAdIndicator>> m_Indicators;
    bool m_IsWatching = false;
    bool m_IsWatchable = true;
    engine::Signal<const AdEvent&>::Id subscriptions[3] = {};
};

}  // namespace moonhop
