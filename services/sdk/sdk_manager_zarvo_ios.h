#pragma once
#include <string_view>

namespace moonhop {

/// The publisher's SDK on iOS: it offers these calls and none of them does anything yet, so
/// the bridge always takes the path of the host activity (Android's, and the desktop's).
class SDKManager_Zarvo_IOS {
public:
    static void Authorize() {}
    static void SendEvent(std::string_view /*eventType*/, std::string_view /*stageNumber*/) {}
    static void ApplicationReview() {}
};

}  // namespace moonhop
