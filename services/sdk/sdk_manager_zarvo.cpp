/*
 * Runs start-up against a host activity and relays analytics and other requests to it as named
 * calls with string arguments. WillInitialize has to come before Initialize, which otherwise takes
 * the purely local way. Online, LoadProcess either asks the host to authorize and waits for the
 * answer to come in through ReceiveMessage, or loads the local progress directly. FinishStartup
 * then sets the flag that the back key and the save on pause in CrossPlatformManager wait for.
 */
#include "services/sdk/sdk_manager_zarvo.h"

#include <charconv>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "engine/net/reachability.h"
#include "platform/game_service.h"
#include "platform/host_activity.h"
#include "services/device/cross_platform_manager.h"
#include "services/sdk/startup_trace.h"

namespace moonhop {

namespace {
// The whole text must parse as a number: "0" passes, while "", "0 " and "ok" fail like any
// non-zero code.
bool IsSuccess(const std::string& msg) {
    int code = 0;
    const char* end = msg.data() + msg.size();
    auto [at, error] = std::from_chars(msg.data(), end, code);
    return error == std::errc() && at == end && code == static_cast<int>(AuthorizeResult::SUCCESS);
}
}  // namespace

bool SDKManager_Zarvo::IsOnline() { return engine::Reachability::IsReachable(); }

void SDKManager_Zarvo::WillInitialize() {
    m_IsZarvoBuild = true;
    // A null host leaves m_IsZarvoBuild true, so events are still traced and only the calls to the
    // host are left out.
    obj = HostActivity::Current();
    engine::trace::Emit("sdk", {{"step", "will_initialize"}, {"host", obj != nullptr}});
    if (!obj) {
        engine::log::Once("sdk-no-host", engine::LogLevel::Warning,
                          "no host activity: the publisher's SDK is not reachable in this run");
        return;
    }
    obj->Call("SendInstance", {Object().Name()});
    obj->Call("SendProperties", std::vector<std::string>(std::begin(PROPERTIES), std::end(PROPERTIES)));
}

void SDKManager_Zarvo::Initialize() {
    // Copied before any branch below, since BlockUserInput does nothing until both references
    // resolve.
    if (auto* glue = CrossPlatformManager::Instance()) {
        blockingPanel = glue->blockingPanel;
        m_UIGraphicsRaycaster = glue->m_UIGraphicsRaycaster;
    }
    if (!m_IsZarvoBuild) {
        // Without the SDK there is no sign-in to wait for; the local progress still has to be
        // loaded, or nothing the player does would ever be saved.
        BlockUserInput(false);
        LoadLocalProgress();
        FinishStartup();
        // Leaving here also skips the heartbeat, whose events SendEvent would drop without the
        // build flag.
        return;
    }
    if (!IsOnline()) {
        // Achievements made offline still count toward the milestones kept on the device.
        CreateAchievementTracker();
        BlockUserInput(false);
        LoadLocalProgress();
        FinishStartup();
    } else if (GameService* service = GameService::Current();
               service && !service->IsSignedIn() && !service->SignInResult()) {
        // The game service signs in beside the start-up; its outcome, either way, goes on.
        signInSubscription = GameService::SignInFinished.Subscribe([this](SignInOutcome) { LoadProcess(); });
        service->Start();  // nothing more when its sign-in is already under way
    } else {
        // Signed in already, its sign-in over before start-up came to it, or no game service.
        LoadProcess();
    }
    StartRoutine(OnlineHeartbeat());
}

void SDKManager_Zarvo::LoadProcess() {
    // Start-up loads once; a second call must not load progress over a game already in play.
    if (m_WasLoadProcessCalled) return;
    if (signInSubscription) {
        GameService::SignInFinished.Unsubscribe(signInSubscription);
        // Zero means not subscribed, so OnSingletonDestroy does not unsubscribe a second time.
        signInSubscription = 0;
    }
    CreateAchievementTracker();
    m_WasLoadProcessCalled = true;
    GameService* service = GameService::Current();
    // Asked again because the connection may have dropped while the sign-in was under way.
    if (!IsOnline()) {
        LoadLocalProgress();
        FinishStartup();
        BlockUserInput(false);
    } else if (service && service->IsSignedIn() && obj) {
        Authorize();  // the blocker stays up until the answer
    } else {
        BlockUserInput(false);
        // A failed game-service sign-in plays on the local file, with no cloud read to offer
        // the day's reward after.
        LoadLocalProgress(!service || service->IsSignedIn());
        FinishStartup();
    }
}

void SDKManager_Zarvo::CreateAchievementTracker() {
    // Without the hook the flag stays false, so a later call can still create the tracker.
    if (achievementTrackerCreated || !port.createAchievementTracker) return;
    achievementTrackerCreated = true;
    port.createAchievementTracker();
}

void SDKManager_Zarvo::LoadLocalProgress(bool offerDailyReward) {
    if (port.loadLocalProgress) port.loadLocalProgress();
    TraceStartup("progress_loaded");
    if (offerDailyReward && port.showDailyReward) port.showDailyReward();
}

void SDKManager_Zarvo::FinishStartup() {
    if (IsSDKInitialized) return;
    IsSDKInitialized = true;
    TraceStartup("bridge_initialized");
}

void SDKManager_Zarvo::Authorize() {
    if (obj) obj->Call("Authorize", {});
}

void SDKManager_Zarvo::OnAuthorizeResult(const std::string& msg) {
    engine::trace::Emit("sdk", {{"step", "authorize_result"}, {"msg", msg}});
    // Start-up counts as over before the progress is loaded; the back key stays idle because the
    // blocking panel is still up.
    FinishStartup();
    if (auto* glue = CrossPlatformManager::Instance()) {
        // Taken for any result code: the read loads the progress and lifts the blocker, falling
        // back to the local file when no signed-in service is there.
        glue->OpenSavedGame(true);
    } else {
        LoadLocalProgress();
        BlockUserInput(false);
    }
    SendEvent(EventType_Zarvo::MAIN_SCREEN);
    if (IsSuccess(msg)) SendEvent(EventType_Zarvo::LOGIN);
}

void SDKManager_Zarvo::OnDeactivateBlockingPanel(const std::string& /*msg*/) { BlockUserInput(false); }

bool SDKManager_Zarvo::ReceiveMessage(std::string_view method, const std::string& argument) {
    if (method == "OnAuthorizeResult") {
        OnAuthorizeResult(argument);
    } else if (method == "OnDeactivateBlockingPanel") {
        OnDeactivateBlockingPanel(argument);
    } else {
        return false;
    }
    return true;
}

engine::Routine SDKManager_Zarvo::OnlineHeartbeat() {
    // A session that ends before this first wait sends no heartbeat; the loop after it has no exit
    // of its own.
    co_await engine::WaitSeconds(WS_TEN_SEC);
    for (;;) {
        SendEvent(EventType_Zarvo::ONLINE);
        co_await engine::WaitSeconds(WS_ONLINE);
    }
}

void SDKManager_Zarvo::SendEvent(EventType_Zarvo type) {
    if (!m_IsZarvoBuild) return;
    // Without the hook the stage is 0, which drops the events tied to stage 1 or to stage 2 and
    // up. With it, FINISH_STAGE at stage 5 sends "finish_stage" with "4", and at stage 2
    // "finish_stage_1" alone.
    const int stage = port.currentStage ? port.currentStage() : 0;
    std::optional<AnalyticsTrack> track = TrackFor(type, stage);
    if (!track) return;
    std::vector<std::string> arguments{std::string(track->name)};
    if (track->value.empty()) {
        engine::trace::Emit("analytics", {{"event", track->name}});
    } else {
        engine::trace::Emit("analytics", {{"event", track->name}, {"value", track->value}});
        arguments.push_back(track->value);
    }
    if (!obj) return;
    obj->Call("SendAnalyticsTrack", arguments);
}

void SDKManager_Zarvo::SendEvent(int idx) {
    // Checked before the cast: a button left at its default eventIdx of -1 sends nothing, and 17
    // is the last valid number.
    if (!m_IsZarvoBuild || idx < 0 || idx >= EVENT_TYPE_COUNT) return;
    SendEvent(static_cast<EventType_Zarvo>(idx));
}

void SDKManager_Zarvo::BlockUserInput(bool shouldBlock) {
    auto* panel = blockingPanel.Get();
    auto* receiver = m_UIGraphicsRaycaster.Get();
    // Panel and receiver switch together or not at all, so a missing one cannot leave touches off
    // with no panel showing.
    if (!panel || !receiver) return;
    panel->SetActive(shouldBlock);
    receiver->SetEnabled(!shouldBlock);
    engine::trace::Emit("blocker", {{"on", shouldBlock}});
}

void SDKManager_Zarvo::RequestAppReview() {
    if (!m_IsZarvoBuild || !IsOnline() || !obj) return;
    engine::trace::Emit("review", {});
    obj->Call("ApplicationReview", {});
}

void SDKManager_Zarvo::TestCrashReport() {
    if (obj) obj->Call("CrashReport", {});
}

void SDKManager_Zarvo::SendServiceEvent(std::string_view id, std::string_view value) {
    GameService* service = GameService::Current();
    if (id.empty() || !service || !service->IsSignedIn()) return;
    int by = 1;
    int whole = 0;
    const char* end = value.data() + value.size();
    auto [stop, error] = std::from_chars(value.data(), end, whole);
    // Only a value that is a whole number throughout replaces the default step: "3" adds 3, while
    // "", "3x" and a number too large for int add 1.
    if (!value.empty() && error == std::errc() && stop == end) by = whole;
    service->IncrementEvent(id, by);
}

void SDKManager_Zarvo::OnSingletonDestroy() {
    SendEvent(EventType_Zarvo::DISCONNECT);
    if (leaveSplashSignal) leaveSplashSignal();
    // The handler captures this object's bare pointer, so a subscription still open must end
    // before the object does.
    if (signInSubscription) {
        GameService::SignInFinished.Unsubscribe(signInSubscription);
    }
}

}  // namespace moonhop
