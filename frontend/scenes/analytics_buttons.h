#pragma once
#include "frontend/screens/screens.h"
#include "services/sdk/event_type.h"

namespace engine {
class Button;
}

namespace moonhop {

/// A scene button that reports an analytics event of its own, taken from what the screen
/// builders returned and named for the wiring check.
struct AnalyticsButton {
    const char* name;
    EventType_Zarvo event;
    engine::Button* (*of)(const BuiltScreens& screens);
};

inline constexpr AnalyticsButton ANALYTICS_BUTTONS[] = {
    {"mainMenu.playButton", EventType_Zarvo::START_STAGE_1,
     [](const BuiltScreens& screens) { return screens.mainMenu.playButton; }},
    // Tapping on after a fall gives the revive up.
    {"gameOver.continueButton", EventType_Zarvo::CANCELING_A_REVIVE,
     [](const BuiltScreens& screens) { return screens.gameOver.continueButton; }},
};

}  // namespace moonhop
