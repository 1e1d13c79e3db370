#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class CanvasGroup;
class GameObject;
class UiText;
}  // namespace engine

namespace moonhop {

/// The seven-day reward popup. It opens by itself once created, offers today's reward when a
/// full day of server time has passed since the last one (or counts down to it), pays it
/// when the button is tapped, and destroys itself when it closes, lifting the start-up input
/// block whatever the way out. After the seventh day it never shows again.
class DailyReward : public engine::Component {
public:
    static constexpr int MAX_REWARD_COUNT = 7;
    static constexpr engine::Color ORANGE{246.0f / 255, 186.0f / 255, 81.0f / 255, 1};
    static constexpr float LIGHTEFFECT_ROTSPEED = 7.5f;  // degrees per second, clockwise
    static constexpr float LIGHTEFFECT_DESTSCALE = 0.55f;

    enum class RewardKind { COIN, JEWEL, SKIN, SPECIAL_SKIN };
    struct Reward {
        RewardKind kind;
        int count;  // coins or jewels; 1 for a skin
    };
    /// The ladder, by the number of days already collected.
    static constexpr std::array<Reward, MAX_REWARD_COUNT> REWARDS{{{RewardKind::COIN, 50},
                                                                   {RewardKind::JEWEL, 30},
                                                                   {RewardKind::SKIN, 1},
                                                                   {RewardKind::COIN, 100},
                                                                   {RewardKind::JEWEL, 60},
                                                                   {RewardKind::COIN, 200},
                                                                   {RewardKind::SPECIAL_SKIN, 1}}};
    static const char* RewardName(RewardKind kind);

    /// What the popup asks of the UI shell; the shell sets these when it builds the popup.
    struct ShellRequests {
        std::function<void(bool isOn)> toggleLoadingCircle;
        std::function<void(bool isJewel, int count)> playBonusRewardEffect;
        std::function<void(bool isSpecialSkin)> grantRandomSkin;
        /// A popup that waited for the server's time comes up only over the lobby.
        std::function<bool()> playerIsOnTheLobby;
    };
    ShellRequests shell;

    float m_TransitionDuration = 0.5f;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::GameObject> m_PopupPanel;
    engine::Ref<engine::CanvasGroup> m_PopupCanvasGroup;
    engine::Ref<engine::UiText> m_PopupTitle;
    std::array<engine::Ref<engine::UiText>, MAX_REWARD_COUNT> m_DayTexts;
    std::array<engine::Ref<engine::UiText>, MAX_REWARD_COUNT> m_AmountTexts;
    std::array<engine::Ref<engine::GameObject>, MAX_REWARD_COUNT> m_RewardContents;
    std::array<engine::Ref<engine::GameObject>, MAX_REWARD_COUNT> m_CheckSigns;
    std::array<engine::Ref<engine::GameObject>, 2> m_LightEffects;
    engine::Ref<engine::GameObject> m_CheckText_Reward;
    engine::Ref<engine::GameObject> m_CheckSign_NoReward;
    engine::Ref<engine::UiText> m_RemainingTime;

    /// The popup's one button: collects today's reward, or only closes the popup.
    void OnClickRewardButton();
    /// Today's reward is on offer.
    bool ShouldGranted() const { return m_ShouldGranted; }
    /// The button may be pressed (the show is over and the popup is not closing).
    bool IsInteractable() const;

    /// "hh:mm:ss" of a count of seconds, the hours within the day.
    static std::string FormatRemaining(int seconds);

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    /// Out of the player's way until the server's time is in; then the popup comes up.
    engine::Routine WaitForServerTime();
    void FadeIn();
    engine::Routine ValidateRoutine();
    engine::Routine CountdownRoutine();
    void ShowDayStates();
    void ShowPopup();
    void OpenLightEffects();
    void GiveReward(int index);
    void RecordGrantedTime();
    void FadeOut();
    void CloseAtOnce();
    void SetPanelInteractable(bool on);

    int m_GrantedCount = 0;
    int m_GrantedTime = 0;
    bool m_ShouldGranted = false;
    int remainingSeconds = 0;  // the countdown's count
    bool raysTurning = false;
    bool closing = false;
    engine::Tween fade;
    engine::Sequence show;
};

}  // namespace moonhop
