/*
 * Runs the wheel from its first frame until it destroys itself. The winner is drawn before
 * anything moves, and the plate is then turned to an angle inside that slot's sector, so the
 * animation shows the result rather than deciding it. Completing the spin sequence starts the exit
 * sequence, which pays, puts the mark in place of the picture, fades the panel and calls Finish.
 * `m_IsPlaying` keeps a second spin from starting and tells OnDestroy whether the device glue's
 * flag still has to be cleared.
 */
#include "progression/roulette/ui_roulette.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/ui/canvas_group.h"
#include "progression/progress_ports.h"
#include "progression/roulette/ui_roulette_slot.h"
#include "services/device/cross_platform_manager.h"
#include "services/sound/sound_manager.h"
#include "services/sound/sound_type.h"

namespace moonhop {

namespace {
constexpr float TICK_VOLUME = 0.8f;
constexpr float PURCHASE_VOLUME = 1;

// Stays silent when the ports, the sound manager or the clip is missing, so a payout does not
// depend on sound.
void Play(const ProgressPorts& ports, SoundType type, float volume) {
    auto* sound = SoundManager::Instance();
    if (!ports || !sound) return;
    if (engine::AudioClipPtr clip = ports.requests->SoundEffect(static_cast<int>(type))) sound->Play(clip, volume);
}

// The tween keeps the raw pointer, so the group must live as long as the fade. Reading alpha
// through a getter lets the fade start from whatever value the group has.
engine::Tween FadeTo(engine::CanvasGroup* group, float alpha) {
    return engine::tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
                             UIRoulette::FADE_DURATION);
}
}  // namespace

// With chances 0.4, 0.3 and so on, a draw of 0.5 passes slot 0 (0.4) and stops at slot 1 (0.7).
// The last slot is returned before its chance is read, so rounding in the sum cannot leave a draw
// without a slot.
int UIRoulette::ChooseWinner(float v) {
    float sum = 0;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (i == SLOT_COUNT - 1) return i;
        sum += Tuning::Current().wheel[static_cast<size_t>(i)].chance;
        if (v <= sum) return i;
    }
    return SLOT_COUNT - 1;
}

void UIRoulette::OnStart() {
    if (auto* plate = m_RoulettePlate.Get()) plate->transform().SetLocalRotation(0);
    Spin();
}

// Tries again each frame when the spin in OnStart gave up because the plate or the canvas group
// was not set yet.
void UIRoulette::OnUpdate() {
    if (!m_IsPlaying) Spin();
}

void UIRoulette::SetGlueFlag(bool on) {
    if (auto* glue = CrossPlatformManager::Instance()) glue->isRoulettePlaying = on;
}

void UIRoulette::Spin() {
    engine::GameObject* plate = m_RoulettePlate.Get();
    engine::CanvasGroup* group = m_PanelCanvasGroup.Get();
    if (m_IsPlaying || !plate || !group) return;
    m_IsPlaying = true;
    SetGlueFlag(true);
    engine::Rng& rng = engine::random::Gameplay();
    winner = ChooseWinner(rng.NextFloat01Inclusive());
    // For winner 2 the range is 150 to 210 degrees. An aim of 180 becomes -1620 once the extra
    // turns are added, which is the same resting angle.
    float low = SECTOR * static_cast<float>(winner) + SECTOR * 0.5f;
    float aimed = rng.Range(low, low + SECTOR);
    tickReference = plate->transform().LocalRotation();
    engine::trace::Emit("roulette", {{"phase", "spin"}, {"winner", winner}, {"angle", aimed}});

    spin = engine::tween::NewSequence();
    spin.Append(FadeTo(group, 1))
        .AppendInterval(INTERVAL)
        .Append(engine::tween::LocalRotate(*plate, aimed + DEFAULT_ROT_ANGLE, m_RotDuration)
                    .SetEase(m_RotateEase)
                    .OnUpdate([this] { Tick(); }));
    spin.OnComplete([this] {
        if (!m_Slots.empty()) StartExit();
    });
    // The callbacks use this object's members, hence the link to it.
    spin.SetUpdate(true).SetLink(&Object());
}

// Ticks follow the angle, not the time, so they thin out as the plate slows. The reference moves
// to the angle actually seen: a frame that finds the plate 47 degrees on gives one tick, and the
// next needs 30 more from there.
void UIRoulette::Tick() {
    engine::GameObject* plate = m_RoulettePlate.Get();
    if (!plate) return;
    float angle = plate->transform().LocalRotation();
    if (std::fabs(angle - tickReference) < TICK_STEP) return;
    Play(ports, SoundType::TICK, TICK_VOLUME);
    tickReference = angle;
}

// Null before a winner is drawn, for an index outside the slots, or for a slot with no child;
// StartExit then pays without the pulse.
engine::GameObject* UIRoulette::WinnerImage() const {
    if (winner < 0 || static_cast<size_t>(winner) >= m_Slots.size()) return nullptr;
    UIRouletteSlot* slot = m_Slots[static_cast<size_t>(winner)].Get();
    return slot && slot->Object().ChildCount() > 0 ? slot->Object().Child(0) : nullptr;
}

void UIRoulette::StartExit() {
    engine::CanvasGroup* group = m_PanelCanvasGroup.Get();
    engine::GameObject* image = WinnerImage();
    if (!group) return;
    exit = engine::tween::NewSequence();
    exit.AppendInterval(INTERVAL);
    if (image) {
        // The two yoyo loops grow the picture and bring it back, 0.3 seconds each way. Payment
        // falls on the start of the pulse and the mark on its end.
        exit.Append(engine::tween::Scale(*image, PULSE_SCALE, PULSE_DURATION)
                        .SetEase(engine::Ease::OutSine)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .OnStart([this] { PayWinner(); })
                        .OnComplete([this] { ShowWinnerMark(); }));
    } else {
        exit.AppendCallback([this] { PayWinner(); });  // a slot drawn without its picture still pays
    }
    exit.AppendInterval(INTERVAL * 2).Append(FadeTo(group, 0));
    exit.OnComplete([this] { Finish(); });
    exit.SetUpdate(true).SetLink(&Object());
}

void UIRoulette::PayWinner() {
    if (paid || winner < 0 || static_cast<size_t>(winner) >= m_Slots.size()) return;
    UIRouletteSlot* slot = m_Slots[static_cast<size_t>(winner)].Get();
    if (!slot) return;
    // Set before the wallet is touched, so a call made from within the payout returns at once.
    paid = true;
    bool jewel = slot->IsJewel();
    int amount = slot->RewardAmount();
    if (ports) {
        if (jewel) ports.wallet->GetJewel(amount);
        else ports.wallet->GetCoinWithoutUpdatingText(amount);
    }
    Play(ports, SoundType::PURCHASE, PURCHASE_VOLUME);
    if (playBonusRewardEffect) playBonusRewardEffect(jewel, amount);
    engine::trace::Emit("roulette", {{"phase", "paid"}, {"winner", winner}, {"jewel", jewel}, {"amount", amount}});
}

void UIRoulette::ShowWinnerMark() {
    engine::GameObject* mark = m_SelectedSign.Get();
    engine::GameObject* image = WinnerImage();
    if (!mark || !image) return;
    mark->SetActive(true);
    // The mark joins the picture's own parent and is zeroed there, so it lands on the slot
    // wherever the plate stopped.
    mark->SetParent(image->Parent(), false);
    mark->transform().SetLocalPosition({0, 0, 0});
    mark->transform().SetLocalRotation(0);
    image->SetActive(false);
}

void UIRoulette::Finish() {
    StopAllRoutines();
    // Cleared before the object is destroyed, so OnDestroy leaves the glue flag alone.
    m_IsPlaying = false;
    SetGlueFlag(false);
    if (auto* group = m_PanelCanvasGroup.Get()) group->alpha = 0;
    if (auto* plate = m_RoulettePlate.Get()) plate->transform().SetLocalRotation(0);
    if (auto* panel = m_RoulettePanel.Get()) panel->SetActive(false);
    // The mark leaves the slot before WinnerImage below looks up the slot's first child again.
    if (auto* mark = m_SelectedSign.Get()) {
        mark->SetActive(false);
        mark->SetParent(m_RoulettePanel.Get(), false);
    }
    if (auto* image = WinnerImage()) image->SetActive(true);
    engine::trace::Emit("roulette", {{"phase", "end"}, {"winner", winner}, {"paid", paid}});
    engine::Destroy(&Object());
}

void UIRoulette::OnDestroy() {
    // A wheel taken down before its fade-out ends must not leave the back key dead.
    if (m_IsPlaying) SetGlueFlag(false);
}

}  // namespace moonhop
