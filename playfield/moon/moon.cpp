// The moon: the egg at a stage's start, the ending at its goal. Its clips call the operations
// below as animation events, in the order the ending needs them.
#include "playfield/moon/moon.h"

#include <utility>

#include "engine/anim/animator.h"
#include "engine/assets/asset_archive.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/game_manager/game_roles.h"
#include "game/game_manager/play_flow_port.h"
#include "game/play_state/play_state_machine.h"
#include "game/progress/progress_store.h"
#include "game/stage/stage_counters.h"
#include "playfield/frog/frog.h"
#include "playfield/pieces/piece_support.h"
#include "services/ads/external_functions.h"
#include "services/device/cross_platform_manager.h"
#include "services/sdk/sdk_manager_zarvo.h"
#include "services/sound/sound_type.h"
#include "services/tuning/tuning.h"

namespace moonhop {

namespace {
// Indexed by the MoonAnimation value, so the order must match that enum. The first entry also
// serves as an animator state name in IsPlayingLobbyIdle.
constexpr const char* TRIGGERS[] = {"lobby_idle", "grow", "frogfall", "dwindle", "drop", "egg_idle", "egg_explosion"};

// The stage number of the running game; 0 without one.
int CurrStage() {
    const ProgressStore* progress = game::Progress();
    return progress ? progress->CurrStage() : 0;
}

// False without a state machine, so a wait for READY to end finishes instead of hanging.
bool IsInState(PlayerState expected) {
    const PlayStateMachine* state = game::State();
    return state && state->State() == expected;
}

void Step(const char* name) { engine::trace::Emit("moon", {{"step", name}}); }

}  // namespace

void Moon::OnCreate() {
    coll.Reset(Object().GetComponent<engine::CircleCollider2D>());
    RegisterClipEvents();
}

// Ties each event name to a member function. Without an animator nothing is registered, and the
// stage ending has no clip to move it on.
void Moon::RegisterClipEvents() {
    auto* a = anim.Get();
    if (!a) return;
    // The operations the moon's clips call, by the event names in the clips.
    static constexpr std::pair<const char*, void (Moon::*)()> CLIP_EVENTS[] = {
        {"ReadyForEndingScene", &Moon::ReadyForEndingScene},
        {"CompleteEndingScene", &Moon::CompleteEndingScene},
        {"StartInterstitialAd", &Moon::StartInterstitialAd},
        {"ResetPlayerState", &Moon::ResetPlayerState},
        {"SetParentOfMoon", &Moon::SetParentOfMoon},
        {"RingLight", &Moon::RingLight},
        {"PlayStartingPointAnimation", &Moon::PlayStartingPointAnimation},
        {"PlayDropSound", &Moon::PlayDropSound},
        {"SetReady", &Moon::SetReady},
        {"ShowStartingUI", &Moon::ShowStartingUI},
        {"ToggleCollider", &Moon::ToggleCollider},
        {"CallGC", &Moon::CallGC},
    };
    for (const auto& [name, operation] : CLIP_EVENTS) {
        // The member pointer is copied into the closure, which outlives this loop.
        auto call = [this, op = operation] { (this->*op)(); };
        a->RegisterEvent(name, call, this);
    }
}

// Values outside the enum are ignored. The trace is written even when there is no animator to take
// the trigger.
void Moon::PlayAnim(MoonAnimation state) {
    int index = static_cast<int>(state);
    if (index < 0 || index > static_cast<int>(MoonAnimation::EGG_EXPLOSION)) return;
    if (auto* a = anim.Get()) {
        // A trigger that found no transition (the moon was already in that state) would stay
        // set and fire later, undoing the state asked for now.
        for (const char* trigger : TRIGGERS) a->ResetTrigger(trigger);
        a->SetTrigger(TRIGGERS[index]);
    }
    // Back in the lobby (home from a pause or a fall) nothing waits for a launch: the ring a
    // stage left pulsing goes out.
    if (state == MoonAnimation::MOON_LOBBY_IDLE) {
        if (auto* ring = ringLight.Get(); ring && ring->ActiveSelf()) ring->SetActive(false);
    }
    engine::trace::Emit("moon", {{"anim", TRIGGERS[index]}});
}

// Undoes SetParentOfMoon: the moon leaves its anchor and stands at initPos in the world.
void Moon::ResetParentOfMoon() {
    Object().SetParent(nullptr);
    transform().SetPosition(initPos);
}

bool Moon::IsPlayingLobbyIdle() const {
    auto* a = anim.Get();
    // The time check makes this true only once the lobby clip has begun to advance, not at the
    // moment the state is entered.
    return a && a->IsInState(TRIGGERS[0]) && a->NormalizedTime() > 0;
}

// Starts the ending, once per stage: the flag set here blocks further contacts until
// ResetPlayerState clears it. From here on the clips' events carry the ending forward.
void Moon::OnTriggerEnter(const engine::Contact& contact) {
    if (m_IsFrogCollided || !IsFrog(contact)) return;
    // The moon hangs over the start of every course, so a climbing frog passes through it:
    // only the frog of a cleared stage is swallowed.
    if (!IsInState(PlayerState::STAGECLEAR)) return;
    m_IsFrogCollided = true;
    Step("FrogEntered");
    PlayEffect(SoundType::FROG_FALL_0, 2);
    // The callback is optional, and calling an empty std::function would throw.
    if (playBonusRewardEffect) playBonusRewardEffect(true, Tuning::Current().stageClearJewels);
    if (auto* frog = TouchingObject(contact)->GetComponent<Frog>()) frog->StopClearProcess();
    if (auto* particle = moonParticle.Get()) particle->SetActive(true);
    PlayAnim(MoonAnimation::FROG_FALL);
    StartRoutine(CheckPlayerState());
}

// Looks every 0.02 seconds for READY, which ResetPlayerState asks for at the end of the ending,
// then puts the particles out. It also ends if the state machine goes away.
engine::Routine Moon::CheckPlayerState() {
    while (game::State() && !IsInState(PlayerState::READY)) co_await engine::WaitSeconds(WS);
    if (auto* particle = moonParticle.Get(); particle && particle->ActiveSelf()) particle->SetActive(false);
}

void Moon::ReadyForEndingScene() {
    Step("ReadyForEndingScene");
    if (auto* state = game::State()) state->SetEndingSceneReady(true);
}

// Takes back the flag that ReadyForEndingScene raised, then fades in the texts. The label shows
// the stage before the current one: with CurrStage at 8 it names 7.
void Moon::CompleteEndingScene() {
    Step("CompleteEndingScene");
    auto* state = game::State();
    if (!state) return;
    state->SetEndingSceneReady(false);
    if (auto* text = clearedStageText.Get()) text->SetText(StageLabel(CurrStage() - 1));
    StartRoutine(ShowStageClearTexts());
}

void Moon::SetTextsAlpha(float alpha) {
    for (auto& text : texts) {
        if (auto* t = text.Get()) t->SetAlpha(alpha);
    }
}

// Fades the texts in over about a second of game time. The last step may overshoot 1, hence the
// clamp. The continue button takes presses only after the fade, so the ending can't be left
// halfway through it.
engine::Routine Moon::ShowStageClearTexts() {
    if (auto* group = toggleUI.Get()) group->SetActive(true);
    textFade = 0;
    while (textFade < 1) {
        textFade += engine::Time::DeltaTime();
        SetTextsAlpha(engine::mathf::Clamp01(textFade));
        co_await engine::NextFrame();
    }
    SetTextsAlpha(1);
    if (auto* button = continueButton.Get()) button->SetInteractable(true);
}

// Leaves the clear screen, undoing what ShowStageClearTexts set up. Both paths end in the DWINDLE
// clip: at once when ads are skipped, the network is down or no ad is loaded, otherwise after the
// ad.
void Moon::StartInterstitialAd() {
    Step("StartInterstitialAd");
    SetTextsAlpha(0);
    if (auto* group = toggleUI.Get()) group->SetActive(false);
    if (auto* button = continueButton.Get()) button->SetInteractable(false);
    auto* glue = CrossPlatformManager::Instance();
    auto* ads = ExternalFunctions::Instance();
    bool skip = glue && glue->bSkipAd;
    // Without a CrossPlatformManager, skip stays false and the ad conditions alone decide.
    if (!skip && ads && ExternalFunctions::CheckNetworkState() && ads->IsInterstitialLoaded()) {
        StartRoutine(WatchAdsAndContinue());
    } else {
        PlayAnim(MoonAnimation::DWINDLE);
    }
}

engine::Routine Moon::WatchAdsAndContinue() {
    if (auto* ads = ExternalFunctions::Instance()) ads->ShowInterstitial();
    // The instance is fetched anew at each check, and its absence counts as the end of the ad, so
    // the stage ending can't get stuck here.
    co_await engine::WaitUntil([] {
        auto* ads = ExternalFunctions::Instance();
        return !ads || ads->CheckEndOfAd();
    });
    co_await engine::WaitSeconds(0.2);
    PlayAnim(MoonAnimation::DWINDLE);
}

// Opens the next round: the moon can take in a frog again, and the move to READY lets
// CheckPlayerState finish.
void Moon::ResetPlayerState() {
    Step("ResetPlayerState");
    m_IsFrogCollided = false;
    if (auto* flow = game::Flow()) flow->SetStateByIdx(static_cast<int>(PlayerState::READY));
}

void Moon::SetParentOfMoon() {
    Step("SetParentOfMoon");
    if (auto* point = moonPoint.Get()) {
        Object().SetParent(point);
        // A local position is relative to the parent, so it is zeroed only after the anchor has
        // become the parent.
        transform().SetLocalPosition({});
    }
    if (auto* ring = ringLight.Get(); ring && ring->ActiveSelf()) ring->SetActive(false);
}

// The pulses start when the ring object is enabled, and the object stays active after they end. It
// must therefore have been switched off since the last stage, as SetParentOfMoon and the lobby
// animation do.
void Moon::RingLight() {
    Step("RingLight");
    if (auto* ring = ringLight.Get(); ring && !ring->ActiveSelf()) ring->SetActive(true);
}

void Moon::PlayStartingPointAnimation() {
    Step("PlayStartingPointAnimation");
    if (auto* a = startingObjAnim.Get()) a->SetTrigger(HASH_TRANSITION);
}

void Moon::PlayDropSound() {
    Step("PlayDropSound");
    // Each drop allows one new review request, which SetReady may then use.
    m_IsAppReviewRequested = false;
    PlayEffect(SoundType::MOON_DROP);
}

void Moon::SetReady() {
    Step("SetReady");
    auto* state = game::State();
    if (!state) return;
    // Stage 10 asks for a review and stage 11 doesn't. The flag is set before the call, so a
    // repeated event within the same drop doesn't ask again.
    if (!m_IsAppReviewRequested && CurrStage() % 5 == 0) {
        m_IsAppReviewRequested = true;
        if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->RequestAppReview();
    }
    if (!state->IsReady()) state->SetReady();
}

bool Moon::IsStateLeftReady() const { return !IsInState(PlayerState::READY); }

// Shows the hint up to and including stage 10, and the additional UI on every stage. An object
// already active is skipped, so it doesn't get a second routine waiting to hide it.
void Moon::ShowStartingUI() {
    Step("ShowStartingUI");
    if (!game::State()) return;
    if (auto* hint = tutorial.Get(); hint && !hint->ActiveSelf() && CurrStage() <= TUTORIAL_STAGE_MAX) {
        if (auto* sdk = SDKManager_Zarvo::Instance()) sdk->SendEvent(EventType_Zarvo::TUTORIAL_1_IN_STAGE_1);
        StartRoutine(ActivatedUntilPlaying(hint));
    }
    if (auto* extra = additionalUI.Get(); extra && !extra->ActiveSelf()) StartRoutine(ActivatedUntilPlaying(extra));
}

// Expects the state to be READY already; otherwise the object is hidden at the first check. The
// wait can be long, so a Ref is held instead of the raw pointer, in case the object is gone by
// then.
engine::Routine Moon::ActivatedUntilPlaying(engine::GameObject* obj) {
    engine::Ref<engine::GameObject> shown(obj);
    obj->SetActive(true);
    co_await engine::WaitUntil([this] { return IsStateLeftReady(); });
    if (auto* o = shown.Get()) o->SetActive(false);
}

// Flips the collider rather than setting it, so the clips must call it in pairs to end where they
// began.
void Moon::ToggleCollider() {
    if (auto* c = coll.Get()) c->SetEnabled(!c->Enabled());
}

void Moon::CallGC() {
    Step("CallGC");
    // A quiet moment between stages: let go of every asset nothing holds any more.
    engine::AssetArchive::ReleaseUnused();
}

}  // namespace moonhop
