/*
 * Drives the main menu's mission tile from the state that DailyMissionManager keeps in the
 * settings store; the tile keeps no copy of the type or the progress. When shown, it checks the
 * UTC day, may raise SetNewMissionEvent, then draws the stored mission, and progress events later
 * refresh its fill. A tap either opens the bubble for a mission under way or collects a completed
 * one through GrantReward. The blink and the toggle fade both write the same CanvasGroup alpha, so
 * the order in which they are stopped and started matters.
 */
#include "progression/daily_missions/daily_mission_button.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/storage/key_value_store.h"
#include "engine/text/localized_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clear_placement.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "progression/daily_missions/daily_mission_manager.h"

namespace moonhop {

namespace {
using Manager = DailyMissionManager;

// The result is part of text keys, such as "DailyMission_tile_JUMP" and "JUMP_info", so changing a
// word here breaks the lookup. NONE and stored values outside the enum both end at "NONE".
const char* MissionName(DailyMission type) {
    switch (type) {
        case DailyMission::JUMP: return "JUMP";
        case DailyMission::BOOST: return "BOOST";
        case DailyMission::CLEAR: return "CLEAR";
        case DailyMission::COMPLETE: return "COMPLETE";
        case DailyMission::NONE: break;
    }
    return "NONE";
}

/// The tile's own name for a mission: the mission words alone ("CLEAR") also label a stage's
/// result and read as done before the mission is.
std::string TileTerm(DailyMission type) { return std::string("DailyMission_tile_") + MissionName(type); }

// True for the values 0 to 3, which are also the valid indices of the four mission icons; Display
// relies on this before it indexes them.
bool HasMission(DailyMission type) { return Manager::IsMissionUnderWay(type) || type == DailyMission::COMPLETE; }

void SetTextAlpha(engine::UiText* text, float alpha) {
    if (!text) return;
    engine::Color c = text->GetColor();
    c.a = alpha;
    text->SetColor(c);
}
}  // namespace

// The bubble starts hidden and transparent, the state that ShowDescription fades in from.
void DailyMissionButton::OnCreate() {
    SetTextAlpha(scene.m_DescText.Get(), 0);
    if (auto* desc = scene.m_DescTr.Get()) desc->SetActive(false);
    progressSubscription = Manager::UpdateDailyMissionProgressEvent.Subscribe([this] { UpdateProgressHandler(); });
}

// The event is static and outlives this button, and its handler holds `this`, so it must be
// unsubscribed here.
void DailyMissionButton::OnDestroy() {
    Manager::UpdateDailyMissionProgressEvent.Unsubscribe(progressSubscription);
    blink.Kill();
    toggle.Kill();
}

// CheckDay goes first because its event can make the manager replace the stored mission that
// Display then reads.
void DailyMissionButton::OnEnable() {
    CheckDay();
    Display();
    if (Manager::StoredType() == DailyMission::COMPLETE) StartBlink(BLINK_DURATION, 0);
    else StopBlink();
}

void DailyMissionButton::CheckDay() {
    // The fallback of -1 matches no day of the month, so a missing day counts as a change.
    if (engine::Prefs::GetInt(Manager::DAILY_MISSION_DAYCHECK, -1) == Manager::TodayUtc()) return;
    DailyMission type = Manager::StoredType();
    // A mission waiting to be collected, or one under way, survives the day change.
    if (type == DailyMission::COMPLETE) {
        // StartBlink ignores a call while a blink is active, so this faster one is kept when
        // OnEnable asks for its own blink afterwards.
        StartBlink(DAY_CHANGE_BLINK_DURATION, 1);
        return;
    }
    // The stored day is left alone here, so the check repeats at each showing. With 5 of 100 jumps
    // made yesterday the mission stays; with 0 it is replaced. Once a kept mission is collected,
    // the old day still differs and the next showing draws a new one.
    if (Manager::IsMissionUnderWay(type) && Manager::StoredProgress() > 0) return;
    SetNewMissionEvent.Raise();
}

void DailyMissionButton::Display() {
    DailyMission type = Manager::StoredType();
    if (!HasMission(type)) {
        SetToggled(false);
        return;
    }
    SetToggled(true);
    if (auto* name = scene.m_DisplayName.Get()) name->SetTerm(TileTerm(type));
    if (auto* icon = scene.m_Display.Get()) {
        icon->SetSprite(scene.m_DailyMissionImages[static_cast<size_t>(type)]);
        icon->SetNativeSize();
    }
    RefreshFill();
}

// Five jumps of 100 give a fill of 0.05 and the text "5/100". A completed mission shows a full bar
// without a count, since its own type has no target.
void DailyMissionButton::RefreshFill() {
    DailyMission type = Manager::StoredType();
    auto* fill = scene.m_Progress.Get();
    auto* count = scene.m_ProgressText.Get();
    if (type == DailyMission::COMPLETE) {
        if (fill) fill->SetFillAmount(1);
        if (count) count->SetText("");
    } else if (Manager::IsMissionUnderWay(type)) {
        int done = std::min(Manager::StoredProgress(), Manager::TargetOf(type));
        if (fill) fill->SetFillAmount(static_cast<float>(done) / Manager::TargetOf(type));
        if (count) count->SetText(std::to_string(done) + "/" + std::to_string(Manager::TargetOf(type)));
    }
}

// Runs after the store has changed. It refreshes the fill and count but leaves the icon and name
// to Display.
void DailyMissionButton::UpdateProgressHandler() {
    if (!HasMission(Manager::StoredType())) {
        SetToggled(false);
        return;
    }
    RefreshFill();
}

// Hiding takes effect at once, while showing fades in over TOGGLE_DURATION and accepts taps only
// when the fade is complete. A call that repeats the current state does nothing, so it cannot
// restart a running fade.
void DailyMissionButton::SetToggled(bool on) {
    if (on == m_IsToggled) return;
    m_IsToggled = on;
    auto* group = scene.canvasGroup.Get();
    if (!group) return;
    toggle.Kill();
    if (!on) {
        group->alpha = 0;
        group->interactable = false;
        return;
    }
    group->interactable = false;
    toggle =
        engine::tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1, TOGGLE_DURATION)
            .SetEase(engine::Ease::OutQuad)
            .SetUpdate(true)
            .SetLink(&Object())
            .OnComplete([group] { group->interactable = true; });
}

// Swings the alpha between its present value and `to` until the tween is killed.
void DailyMissionButton::StartBlink(float duration, float to) {
    auto* group = scene.canvasGroup.Get();
    if (!group || blink.IsActive()) return;
    blink = engine::tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, duration)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetLink(&Object());
}

void DailyMissionButton::StopBlink() {
    if (!blink.IsActive()) return;
    blink.Kill();
    // A killed blink can leave the alpha anywhere in its swing, so it is set back to full, unless
    // the tile is hidden or the toggle fade is driving the alpha.
    if (auto* group = scene.canvasGroup.Get(); group && m_IsToggled && !toggle.IsActive()) group->alpha = 1;
}

void DailyMissionButton::OnClickButton() {
    DailyMission type = Manager::StoredType();
    if (Manager::IsMissionUnderWay(type)) {
        ShowDescription();
        return;
    }
    if (type != DailyMission::COMPLETE) return;
    // The blink must stop before the tile is hidden: it would go on writing the alpha, and
    // StopBlink itself sets the alpha to 1 while the tile is toggled on.
    StopBlink();
    SetToggled(false);
    // Stays empty when the canvas or the tile's rectangle is missing; the reward is still granted,
    // without a start position for the effect.
    std::optional<engine::Vec3> initPos;
    auto* rect = Object().GetComponent<engine::RectTransform>();
    if (auto* canvas = scene.UICam.Get(); canvas && rect) {
        engine::Vec2 screen = canvas->WorldToScreen(rect->WorldCenter());
        initPos = engine::Vec3{screen.x, screen.y, 0};
    }
    if (auto* manager = Manager::Instance()) manager->GrantReward(initPos);
}

void DailyMissionButton::HideDescription() {
    // To its end at once: back where it rests, faded out and hidden.
    if (m_IsDisplayingDesc) descShow.Kill(true);
}

// Shows the bubble for about two seconds: half a second of sliding and fading in, one second of
// rest, half a second of fading out. Further taps meanwhile are ignored.
void DailyMissionButton::ShowDescription() {
    auto* desc = scene.m_DescTr.Get();
    auto* rect = desc ? desc->GetComponent<engine::RectTransform>() : nullptr;
    if (m_IsDisplayingDesc || !rect) return;
    m_IsDisplayingDesc = true;
    desc->SetActive(true);
    PlaceDescription(*rect);
    // PlaceDescription has just set the resting place; the bubble then starts DESC_SLIDE lower and
    // moves up to it, for example from 106 to 156.
    engine::Vec2 place = rect->AnchoredPosition();
    rect->SetAnchoredPosition({place.x, place.y - DESC_SLIDE});
    engine::UiText* text = scene.m_DescText.Get();
    auto fade = [text](float to) {
        return engine::tween::To([text] { return text ? text->GetColor().a : 0.0f; },
                                 [text](float a) { SetTextAlpha(text, a); }, to, DESC_FADE)
            .SetEase(engine::Ease::OutQuad);
    };
    DailyMission type = Manager::StoredType();
    engine::Sequence& show = descShow;
    show = engine::tween::NewSequence();
    show.Append(engine::tween::AnchorMove(*rect, place, DESC_FADE).SetEase(engine::Ease::OutQuad))
        .Join(fade(1))
        .AppendInterval(DESC_HOLD)
        .Append(fade(0))
        .OnStart([this, type] {
            if (auto* term = scene.m_DescLocalText.Get()) {
                term->SetTerm(std::string(MissionName(type)) + "_info");
                term->SetParameter("VALUE", std::to_string(Manager::TargetOf(type)));
            }
        })
        .OnComplete([this, desc] {
            // Runs at the natural end and also when HideDescription kills the sequence to its end;
            // without it the flag would stay set and block the next bubble.
            desc->SetActive(false);
            m_IsDisplayingDesc = false;
        });
    show.SetUpdate(true).SetLink(&Object());
}

// Works in world units and converts back at the end. If a 200-unit tile spans 2 world units, the
// scale is 0.01 and the gap of 6 becomes 0.06. A tile 2 high with its bottom at y = 1 and a bubble
// 1 high give centres at 3.56 above and 0.44 below.
void DailyMissionButton::PlaceDescription(engine::RectTransform& bubble) {
    auto* tile = Object().GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = scene.UICam.Get();
    auto* screen = canvas ? canvas->Object().GetComponent<engine::RectTransform>() : nullptr;
    // The width is the divisor of the scale, so it must be positive; on this exit the bubble stays
    // where it was.
    if (!tile || !screen || tile->Size().x <= 0) return;
    const engine::Rect at = engine::WorldRect(*tile);
    const float scale = at.width / tile->Size().x;  // world units per canvas unit
    const engine::Vec2 size = bubble.Size() * scale;
    const engine::Vec2 centre{at.x + at.width / 2, at.y + at.height / 2};
    const float gap = DESC_GAP * scale;
    const engine::Vec2 centres[] = {{centre.x, at.y + at.height + gap + size.y / 2},
                                    {centre.x, at.y - gap - size.y / 2}};
    engine::Rect bounds = engine::WorldRect(*screen);
    const float edge = DESC_EDGE * scale;
    bounds = {bounds.x + edge, bounds.y + edge, bounds.width - 2 * edge, bounds.height - 2 * edge};
    // The tile is passed as the bubble's own, so that the other controls are the ones to keep
    // clear of.
    engine::GameObject* own[] = {&Object()};
    const std::vector<engine::Rect> controls = engine::ControlRects(canvas->Object(), own);
    const engine::Vec2 place = engine::PlaceClear(size, centres, bounds, controls);
    // The bubble hangs from the tile's centre.
    bubble.SetAnchor({0.5f, 0.5f});
    // Turns the world offset from the tile's centre into canvas units: 1.56 at a scale of 0.01
    // becomes 156.
    bubble.SetAnchoredPosition((place - centre) * (1 / scale));
}

}  // namespace moonhop
