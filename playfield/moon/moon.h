#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/game_manager/play_field_ports.h"

namespace engine {
class Animator;
class Button;
class CircleCollider2D;
class UiText;
}  // namespace engine

namespace moonhop {

/// The moon at both ends of a stage: the egg the frog hatches from at the start, the goal it
/// flies into at the end. Its animator's clips call the public operations below as events,
/// and they move the stage ending forward: frog flight, texts, continue, next stage.
class Moon : public engine::Component, public MoonPort {
public:
    /// Where the moon stands detached on the reference screen, near the view's top edge.
    static constexpr engine::Vec3 INIT_POS{0.0f, 17.108f, 0.0f};
    /// How far below the view's top edge the lobby moon reaches at its largest (it breathes),
    /// on every screen shape.
    static constexpr float LOBBY_REACH_BELOW_VIEW_TOP = 4.15f;
    static constexpr int TUTORIAL_STAGE_MAX = 10;
    static constexpr double WS = 0.02;
    static constexpr const char* HASH_TRANSITION = "transitionfromuptodown";

    // ---- scene references ----
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Animator> startingObjAnim;
    engine::Ref<engine::GameObject> moonPoint;
    engine::Ref<engine::GameObject> moonParticle;
    engine::Ref<engine::GameObject> toggleUI;
    std::vector<engine::Ref<engine::UiText>> texts;
    engine::Ref<engine::UiText> clearedStageText;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::GameObject> tutorial, additionalUI;
    engine::Ref<engine::GameObject> ringLight;
    /// Where the moon stands whenever it is detached (lower on screens that show less height).
    engine::Vec3 initPos = INIT_POS;
    /// Flies the stage-clear jewels from the moon to the counter (the UI shell's bonus effect).
    std::function<void(bool isJewel, int count)> playBonusRewardEffect;

    // ---- MoonPort ----
    void ResetParentOfMoon() override;
    void PlayMoonAnimation(MoonAnimation state) override { PlayAnim(state); }
    bool IsPlayingLobbyIdle() const override;
    void StartInterstitialAd() override;

    void PlayAnim(MoonAnimation state);

    // ---- operations the clips call ----
    void PlayAnimByIdx(int idx) { PlayAnim(static_cast<MoonAnimation>(idx)); }
    void ReadyForEndingScene();
    void CompleteEndingScene();
    void ResetPlayerState();
    void SetParentOfMoon();
    void RingLight();
    void PlayStartingPointAnimation();
    void PlayDropSound();
    void SetReady();
    void ShowStartingUI();
    void ToggleCollider();
    void CallGC();

    bool IsFrogCollided() const { return m_IsFrogCollided; }

    void OnCreate() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

private:
    void RegisterClipEvents();
    engine::Routine CheckPlayerState();
    engine::Routine ShowStageClearTexts();
    engine::Routine WatchAdsAndContinue();
    engine::Routine ActivatedUntilPlaying(engine::GameObject* obj);
    bool IsStateLeftReady() const;
    void SetTextsAlpha(float alpha);

    engine::Ref<engine::CircleCollider2D> coll;
    bool m_IsFrogCollided = false;
    bool m_IsAppReviewRequested = false;
    float textFade = 0;
};

}  // namespace moonhop
