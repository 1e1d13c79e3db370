#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "progression/progress_ports.h"
#include "services/tuning/tuning.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace moonhop {

class UIRouletteSlot;

/// The reward wheel that pays a rewarded ad watched for free currency. Once created it fades
/// in, spins by itself into a slot chosen by weighted chance beforehand, pays that slot once
/// as its picture pulses, fades out and destroys itself. Everything runs on real time, so a
/// paused game does not stop it; the device glue's `isRoulettePlaying` is set throughout.
class UIRoulette : public engine::Component {
public:
    /// What it asks of the game, handed over by the scene that builds it.
    ProgressPorts ports;
    enum class SlotReward { COIN_S, JEWEL_S, COIN_M, JEWEL_M, COIN_L, JEWEL_L };
    static constexpr int SLOT_COUNT = 6;
    static_assert(SLOT_COUNT == Tuning::WHEEL_SLOTS);
    /// Added to the aimed angle: five full clockwise turns.
    static constexpr float DEFAULT_ROT_ANGLE = -1800;
    static constexpr float FADE_DURATION = 0.2f;
    static constexpr float INTERVAL = 0.5f;
    /// Each sector spans this many degrees; slot i stands under the pointer from 60i + 30 to 60i + 90.
    static constexpr float SECTOR = 60;
    static constexpr float TICK_STEP = 30;
    static constexpr float PULSE_SCALE = 1.35f;
    static constexpr float PULSE_DURATION = 0.3f;

    /// The slot a uniform draw `v` in [0, 1] selects: the first whose running sum of chances
    /// reaches `v`; a draw beyond the sum falls to the last slot.
    static int ChooseWinner(float v);

    /// What the wheel asks of the UI shell; the shell sets it when it builds the popup.
    std::function<void(bool isJewel, int count)> playBonusRewardEffect;

    bool m_IsPlaying = false;
    engine::Ref<engine::CanvasGroup> m_PanelCanvasGroup;
    engine::Ref<engine::GameObject> m_RoulettePanel;
    engine::Ref<engine::GameObject> m_RoulettePlate;
    engine::Ref<engine::GameObject> m_RoulettePointer;
    std::vector<engine::Ref<UIRouletteSlot>> m_Slots;
    engine::Ref<engine::GameObject> m_SelectedSign;
    engine::Ease m_RotateEase = engine::Ease::OutQuad;
    float m_RotDuration = 3.5f;

    /// The slot the running or last spin aims at (-1 before the first spin).
    int Winner() const { return winner; }
    bool IsPaid() const { return paid; }
    /// Pays the winner; only the first call of a popup pays.
    void PayWinner();

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Spin();
    void Tick();
    void StartExit();
    void ShowWinnerMark();
    void Finish();
    void SetGlueFlag(bool on);
    engine::GameObject* WinnerImage() const;

    int winner = -1;
    bool paid = false;
    float tickReference = 0;
    engine::Sequence spin;
    engine::Sequence exit;
};

}  // namespace moonhop
