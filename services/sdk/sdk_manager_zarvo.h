#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/message.h"
#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "engine/ui/canvas_touch_receiver.h"
#include "services/sdk/event_type.h"

namespace moonhop {

class HostActivity;

/// The bridge to the publisher's SDK, reached through the host activity. It is created at the
/// splash and lives on across scenes: the end of the splash wakes the SDK (`WillInitialize`),
/// the device glue of the game scene starts the sign-in (`Initialize`), and the SDK answers
/// with messages to this object (`OnAuthorizeResult`, `OnDeactivateBlockingPanel`). It sends
/// the analytics events and owns the input blocker.
///
/// Services know nothing of the game: what start-up decides (load the local progress, create
/// the achievement tracker) and what an event needs to know (the current stage) go through
/// `port`, which the game scene fills in.
class SDKManager_Zarvo : public engine::Singleton<SDKManager_Zarvo>, public engine::MessageReceiver {
public:
    struct GamePort {
        std::function<int()> currentStage;
        std::function<void()> loadLocalProgress;
        std::function<void()> createAchievementTracker;
        /// Offers the day's reward once the progress is known; its closing lifts the input block.
        std::function<void()> showDailyReward;
    };
    GamePort port;
    /// Undoes the splash's subscription of `WillInitialize` when the bridge goes.
    std::function<void()> leaveSplashSignal;

    /// Settings handed to the SDK right after it learns the bridge's name.
    static constexpr std::string_view PROPERTIES[] = {"app=Moonhop", "analytics=on"};
    static constexpr float WS_TEN_SEC = 10;
    static constexpr float WS_ONLINE = 300;

    /// Start-up is over: progress may be written and the back key is honoured.
    bool IsSDKInitialized = false;
    /// The splash has ended and the SDK is awake: events are sent from now on.
    bool IsZarvoBuild() const { return m_IsZarvoBuild; }
    /// The host activity every SDK call goes through (null: none, and no call is made).
    HostActivity* Obj() const { return obj; }

    /// The end of the splash.
    void WillInitialize();
    /// Called once by the device glue when the game scene starts.
    void Initialize();
    void SendEvent(EventType_Zarvo type);
    /// The form scene controls use; a number that is no event does nothing.
    void SendEvent(int idx);
    void RequestAppReview();
    void Authorize();
    void TestCrashReport();
    /// Adds to the game service's own count of event `id` (a `ServiceEventIds` value): the
    /// whole number in `value`, else 1; nothing for an empty `id`. No flow of the game uses it.
    void SendServiceEvent(std::string_view id, std::string_view value);
    /// Raises or drops the input blocker; nothing until `Initialize` has taken the blocker's
    /// panel and the canvas's touch receiver from the device glue.
    void BlockUserInput(bool shouldBlock);
    /// The one point where start-up settles on the local progress file (every path that does
    /// not take the cloud copy ends here); the day's reward is offered unless the game service
    /// turned the player away.
    void LoadLocalProgress(bool offerDailyReward = true);

    void OnAuthorizeResult(const std::string& msg);
    void OnDeactivateBlockingPanel(const std::string& msg);
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;

protected:
    void OnSingletonDestroy() override;

private:
    void LoadProcess();
    void FinishStartup();
    void CreateAchievementTracker();
    engine::Routine OnlineHeartbeat();
    static bool IsOnline();

    bool m_IsZarvoBuild = false;
    bool m_WasLoadProcessCalled = false;
    bool achievementTrackerCreated = false;
    HostActivity* obj = nullptr;
    engine::Ref<engine::GameObject> blockingPanel;
    engine::Ref<engine::CanvasTouchReceiver> m_UIGraphicsRaycaster;
    uint32_t signInSubscription = 0;  // on the game service's sign-in outcome
};

}  // namespace moonhop
