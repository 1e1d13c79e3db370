/*
 * Runs the daily reward popup from scene start until it destroys its own object. OnStart reads the
 * saved count and time, waits for the server's time if needed, and fades in; ValidateRoutine then
 * decides between an offer and a countdown before ShowPopup opens the panel. A tap pays an offered
 * reward, records it and fades out. The granted count is both the number of days collected and the
 * index of the next reward. Early exits and the final fade end in CloseAtOnce, which also releases
 * the input block.
 */
#include "progression/daily_reward/daily_reward.h"

#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "progression/progress_port.h"
#include "progression/server_time/server_timer.h"
#include "services/ads/external_functions.h"
#include "services/comfort/play_options.h"
#include "services/sdk/sdk_calls.h"
#include "services/sound/sound_type.h"

namespace moonhop {

namespace {
constexpr float HALF_SIZE = 0.5f;
constexpr float TITLE_PUNCH = 15;  // degrees about the view axis
constexpr int TITLE_PUNCH_OSCILLATIONS = 6;
constexpr float LIGHT_OPEN_SECONDS = 1;
constexpr int LAST_NORMAL_SKIN_DAY = 2;  // ray 0 shines until the first skin day is collected

// The index must lie within the reward table; it is not checked here.
bool IsSkinDay(int index) {
    auto kind = DailyReward::REWARDS[static_cast<size_t>(index)].kind;
    return kind == DailyReward::RewardKind::SKIN || kind == DailyReward::RewardKind::SPECIAL_SKIN;
}

void Play(SoundType type) {
    if (auto* gm = ProgressPort::Instance()) gm->PlaySound(static_cast<int>(type), static_cast<int>(type));
}
}  // namespace

// These words go into the trace of a collected reward.
const char* DailyReward::RewardName(RewardKind kind) {
    switch (kind) {
        case RewardKind::COIN: return "coins";
        case RewardKind::JEWEL: return "jewels";
        case RewardKind::SKIN: return "skin";
        case RewardKind::SPECIAL_SKIN: return "special_skin";
    }
    return "";
}

// 3725 gives "01:02:05". Whole days drop out, so 90000 (25 hours) gives "01:00:00", and a negative
// value prints as its magnitude.
std::string DailyReward::FormatRemaining(int seconds) {
    // Hours within the day, as a time-of-day span prints them.
    int s = seconds < 0 ? -seconds : seconds;
    // The text takes eight characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", (s / 3600) % 24, (s / 60) % 60, s % 60);
    return text;
}

// The group's flag alone is not enough: it is set by a callback inside the opening sequence, which
// may still be active at that moment.
bool DailyReward::IsInteractable() const {
    auto* group = m_PopupCanvasGroup.Get();
    return !closing && group && group->interactable && !show.IsActive();
}

void DailyReward::SetPanelInteractable(bool on) {
    if (auto* group = m_PopupCanvasGroup.Get()) group->interactable = on;
}

void DailyReward::OnStart() {
    auto* gm = ProgressPort::Instance();
    // Without a progress port the count is set to the maximum, so the range check below closes the
    // popup instead of offering a reward that could not be recorded.
    m_GrantedCount = gm ? gm->DailyRewardGrantedCount() : MAX_REWARD_COUNT;
    m_GrantedTime = gm ? gm->DailyRewardLastTime() : 0;
    SetPanelInteractable(false);
    if (m_GrantedCount < 0 || m_GrantedCount >= MAX_REWARD_COUNT || !ExternalFunctions::CheckNetworkState()) {
        CloseAtOnce();
        return;
    }
    engine::CanvasGroup* group = m_CanvasGroup.Get();
    if (!group) {
        CloseAtOnce();
        return;
    }
    // A new player is offered day one whatever the time; any other day waits for the server's
    // time, which a refusing or silent server keeps away for half a minute: the menu must not
    // be held meanwhile.
    const bool firstEver = m_GrantedCount == 0 && m_GrantedTime == 0;
    if (!firstEver && !ServerTimer::IsServerTimeValidated()) {
        // Invisible and letting taps through, the popup can wait while the menu stays usable.
        group->alpha = 0;
        group->blocksRaycasts = false;
        BlockUserInput(false);
        engine::trace::Emit("daily", {{"phase", "waiting"}});
        StartRoutine(WaitForServerTime());
        return;
    }
    FadeIn();
}

engine::Routine DailyReward::WaitForServerTime() {
    co_await ServerTimer::UpdateServerTime();
    // Covers an update that is still running when the call above returns.
    co_await engine::WaitUntil([] { return !ServerTimer::IsUpdating(); });
    if (!ServerTimer::IsServerTimeValidated()) {
        // Without a time no day after the first can be decided; the next launch asks again.
        engine::trace::Emit("daily", {{"phase", "no_time"}});
        CloseAtOnce();
        co_return;
    }
    // The player may have left the lobby during the wait, so the popup holds back until they
    // return. If no lobby callback is set, it goes on at once.
    co_await engine::WaitUntil([this] { return !shell.playerIsOnTheLobby || shell.playerIsOnTheLobby(); });
    // Undoes the pass-through set in OnStart before the popup becomes visible.
    if (auto* group = m_CanvasGroup.Get()) group->blocksRaycasts = true;
    FadeIn();
}

// Turns the loading circle on; it stays until ValidateRoutine has decided what to show, or until
// OnDisable if the popup closes first.
void DailyReward::FadeIn() {
    engine::CanvasGroup* group = m_CanvasGroup.Get();
    if (!group) return CloseAtOnce();
    if (shell.toggleLoadingCircle) shell.toggleLoadingCircle(true);
    fade = engine::tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
                             m_TransitionDuration)
               .SetEase(engine::Ease::OutSine)
               .SetLink(&Object())
               .OnComplete([this] {
                   // Must come before the start below, or it would stop ValidateRoutine too.
                   StopAllRoutines();
                   StartRoutine(ValidateRoutine());
               });
}

// Reads three cases from the saved values: count and time both 0 mean nothing was ever collected,
// a negative time means a collection without a known time, and any other time is compared with the
// server's.
engine::Routine DailyReward::ValidateRoutine() {
    // Day one is offered without a time; the time may still come while it is shown.
    if (!ServerTimer::IsServerTimeValidated() && !ServerTimer::IsUpdating())
        StartRoutine(ServerTimer::UpdateServerTime());
    m_ShouldGranted = false;
    // Filled in by the one-day check and used as the start of the countdown when the day is not
    // over.
    int remaining = -1;
    if (m_GrantedCount == 0 && m_GrantedTime == 0) {
        m_ShouldGranted = true;
    } else if (m_GrantedTime < 0) {
        // The last collection happened without a time: the day starts counting from now.
        // Saved at once: a run that ends before the next save would restart the day later.
        RecordGrantedTime();
        if (auto* gm = ProgressPort::Instance()) {
            gm->SavePlayerData();
            engine::trace::Emit("daily", {{"phase", "restamp"}, {"time", gm->DailyRewardLastTime()}});
        }
        CloseAtOnce();
        co_return;
    } else if (ServerTimer::IsOneDayElapsedSince(m_GrantedTime, remaining)) {
        m_ShouldGranted = true;
    }
    engine::trace::Emit("daily", {{"phase", "offer"}, {"day", m_GrantedCount + 1}, {"offered", m_ShouldGranted}});
    if (!m_ShouldGranted) {
        // Set before the routine starts, because CountdownRoutine reads the member and not an
        // argument.
        remainingSeconds = remaining;
        StartRoutine(CountdownRoutine());
    }
    if (shell.toggleLoadingCircle) shell.toggleLoadingCircle(false);
    ShowDayStates();
    ShowPopup();
}

// With a count of 2, days one and two show their check signs and day three is coloured as the
// current one, whether it is on offer or still counting down.
void DailyReward::ShowDayStates() {
    for (int i = 0; i < MAX_REWARD_COUNT; ++i) {
        auto at = static_cast<size_t>(i);
        bool collected = i < m_GrantedCount;
        SetActive(m_RewardContents[at], !collected);
        SetActive(m_CheckSigns[at], collected);
        if (i != m_GrantedCount) continue;
        if (auto* day = m_DayTexts[at].Get()) day->SetColor(ORANGE);
        if (auto* amount = m_AmountTexts[at].Get(); amount && !IsSkinDay(i) && amount->Object().ActiveInHierarchy()) {
            amount->SetColor(ORANGE);
        }
    }
    SetActive(m_CheckText_Reward, m_ShouldGranted);
    SetActive(m_CheckSign_NoReward, !m_ShouldGranted);
}

// Opens in order: the panel grows from half size while it and the title fade in, then the rays
// open with the title sound, then the title shakes. Taps are accepted only after the shake, so the
// opening cannot be interrupted by a collection.
void DailyReward::ShowPopup() {
    engine::GameObject* panel = m_PopupPanel.Get();
    engine::CanvasGroup* group = m_PopupCanvasGroup.Get();
    engine::UiText* title = m_PopupTitle.Get();
    if (!panel || !group || !title) {
        CloseAtOnce();  // a popup without its parts must not keep the input blocked
        return;
    }
    Play(SoundType::JUMP_1);
    panel->transform().SetLocalScale({HALF_SIZE, HALF_SIZE, 1});
    SetPanelInteractable(false);
    float d = m_TransitionDuration;
    show = engine::tween::NewSequence();
    show.Append(engine::tween::Scale(*panel, 1, d).SetEase(engine::Ease::OutBack))
        .Join(engine::tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, d)
                  .SetEase(engine::Ease::OutQuad))
        .Join(engine::tween::To([title] { return title->GetColor().a; }, [title](float a) { title->SetAlpha(a); }, 1.0f,
                                d)
                  .SetEase(engine::Ease::OutQuad))
        .AppendCallback([this] {
            OpenLightEffects();
            Play(SoundType::DAILY_REWARD_TITLE);
        })
        // Reduced motion keeps the beat but not the shake.
        .Append(engine::tween::PunchRotation(title->Object(),
                                             play_options::IsOn(PlayOption::REDUCED_MOTION) ? 0.0f : TITLE_PUNCH, d,
                                             TITLE_PUNCH_OSCILLATIONS, 1)
                    .SetEase(engine::Ease::InOutSine))
        .AppendCallback([this] {
            SetPanelInteractable(true);
            raysTurning = true;
        });
    show.SetLink(&Object());
}

void DailyReward::OpenLightEffects() {
    for (size_t i = 0; i < m_LightEffects.size(); ++i) {
        engine::GameObject* ray = m_LightEffects[i].Get();
        // Ray 0 still opens with 2 days collected and is left out from 3 on.
        if (!ray || (i == 0 && m_GrantedCount > LAST_NORMAL_SKIN_DAY)) continue;
        engine::tween::Scale(*ray, LIGHTEFFECT_DESTSCALE, LIGHT_OPEN_SECONDS).SetEase(engine::Ease::OutBack);
    }
}

// Turns the rays by unscaled time, so their speed does not follow the game's time scale. Nothing
// turns until the opening sequence sets the flag.
void DailyReward::OnUpdate() {
    if (!raysTurning) return;
    float turn = LIGHTEFFECT_ROTSPEED * engine::Time::UnscaledDeltaTime();
    for (auto& ref : m_LightEffects) {
        if (auto* ray = ref.Get()) ray->transform().SetLocalRotation(ray->transform().LocalRotation() - turn);
    }
}

// Drives the text and nothing else: m_ShouldGranted keeps the value ValidateRoutine gave it, even
// when the count reaches zero.
engine::Routine DailyReward::CountdownRoutine() {
    engine::trace::Emit("daily", {{"phase", "countdown"}, {"remaining", remainingSeconds}});
    if (auto* text = m_RemainingTime.Get()) text->Object().SetActive(true);
    while (remainingSeconds > 0) {
        // Counted down before it is shown, so a start of 10 first displays 00:00:09 and the last
        // text is 00:00:00.
        remainingSeconds -= 1;
        if (auto* text = m_RemainingTime.Get()) text->SetText(FormatRemaining(remainingSeconds));
        co_await engine::WaitSeconds(1);
    }
}

// Collects the reward when one is on offer; in either case the tap closes the popup. Once closing
// has begun, further taps are ignored.
void DailyReward::OnClickRewardButton() {
    if (closing) return;
    if (m_ShouldGranted) {
        int index = m_GrantedCount;
        if (index < 0 || index >= MAX_REWARD_COUNT) return;
        m_ShouldGranted = false;  // a second tap before the fade ends pays nothing more
        GiveReward(index);
        Play(SoundType::PURCHASE);
        SetActive(m_RewardContents[static_cast<size_t>(index)], false);
        SetActive(m_CheckSigns[static_cast<size_t>(index)], true);
        // The time and the new count are both set before SavePlayerData, so one save holds them
        // together. A count saved without its time would leave the next day measured from the
        // earlier collection.
        RecordGrantedTime();
        if (auto* gm = ProgressPort::Instance()) {
            // Raises the port's own count; m_GrantedCount stays at the day this popup was opened
            // for.
            gm->SetDailyRewardGrantedCount(gm->DailyRewardGrantedCount() + 1);
            gm->SavePlayerData();
        }
    }
    FadeOut();
}

// Coins and jewels are credited through the progress port, and the shell plays the effect for
// them. Skins go through the shell's callback, which is told whether a special one is due. The
// index must already be within the table, as OnClickRewardButton checks.
void DailyReward::GiveReward(int index) {
    const Reward& reward = REWARDS[static_cast<size_t>(index)];
    auto* gm = ProgressPort::Instance();
    engine::trace::Emit(
        "daily",
        {{"phase", "collect"}, {"day", index + 1}, {"reward", RewardName(reward.kind)}, {"count", reward.count}});
    switch (reward.kind) {
        case RewardKind::COIN:
            if (gm) gm->GetCoinWithoutUpdatingText(reward.count);
            if (shell.playBonusRewardEffect) shell.playBonusRewardEffect(false, reward.count);
            break;
        case RewardKind::JEWEL:
            if (gm) gm->GetJewel(reward.count);
            if (shell.playBonusRewardEffect) shell.playBonusRewardEffect(true, reward.count);
            break;
        case RewardKind::SKIN:
        case RewardKind::SPECIAL_SKIN:
            if (shell.grantRandomSkin) shell.grantRandomSkin(reward.kind == RewardKind::SPECIAL_SKIN);
            break;
    }
}

// Stores -1 when no server time is available. A later ValidateRoutine sees the negative value,
// stamps the time then and closes without an offer, so the wait for the next day starts from that
// point.
void DailyReward::RecordGrantedTime() {
    auto* gm = ProgressPort::Instance();
    if (!gm) return;
    DateTime now;
    gm->SetDailyRewardLastTime(
        ServerTimer::TryGetServerTime(now, false) ? ServerTimer::ConvertDateTimeIntoTimeStamp(now) : -1);
}

void DailyReward::FadeOut() {
    // Set before the fade starts, so that a tap during it is refused.
    closing = true;
    SetPanelInteractable(false);
    engine::CanvasGroup* group = m_CanvasGroup.Get();
    if (!group) {
        CloseAtOnce();
        return;
    }
    // The opening fade writes the same alpha and would work against this one if it were still
    // running.
    fade.Kill();
    fade = engine::tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f,
                             m_TransitionDuration)
               .SetEase(engine::Ease::OutSine)
               .SetLink(&Object())
               .OnComplete([this] { CloseAtOnce(); });
}

// Releases the input before destroying the object, since the block concerns the menu that remains
// after the popup is gone.
void DailyReward::CloseAtOnce() {
    closing = true;
    BlockUserInput(false);
    engine::Destroy(&Object());
}

// Stops the countdown and any waiting routine, and clears the loading circle in case the popup
// goes away between FadeIn and the end of ValidateRoutine. The zero alphas are what ShowPopup
// fades up from.
void DailyReward::OnDisable() {
    StopAllRoutines();
    if (auto* group = m_PopupCanvasGroup.Get()) group->alpha = 0;
    if (auto* title = m_PopupTitle.Get()) title->SetAlpha(0);
    if (shell.toggleLoadingCircle) shell.toggleLoadingCircle(false);
}

}  // namespace moonhop
