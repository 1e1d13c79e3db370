#pragma once
#include <functional>

#include "engine/core/singleton.h"
#include "engine/ui/event_system.h"
#include "services/sdk/event_type.h"

namespace moonhop {

/// The bridge to the publisher's SDK. For now it holds the start-up flag, settles start-up
/// the way a build without the publisher's SDK does, and records each event in the trace;
/// the host calls, sign-in flow and event table come with the bridge.
class SDKManager_Zarvo : public engine::Singleton<SDKManager_Zarvo> {
public:
    /// Start-up is over: progress may be written and the back key is honoured.
    bool IsSDKInitialized = false;
    /// Opens the daily reward popup; called once the start-up load has settled the progress.
    std::function<void()> showDailyReward;

    /// Called by the device glue before its first frame. Without the publisher's SDK there is
    /// no sign-in to wait for: the local progress is loaded at once and start-up ends.
    void Initialize();
    void SendEvent(EventType_Zarvo type);
    /// Asks the store for a review prompt; only with a network connection.
    void RequestAppReview();
    /// Holds every UI control still while an ad takes over the screen.
    void BlockUserInput(bool isBlocked);

private:
    engine::UiInputSwitch uiInput;
};

}  // namespace moonhop
