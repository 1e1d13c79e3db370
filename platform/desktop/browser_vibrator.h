#pragma once
#include "platform/desktop/desktop_vibrator.h"

namespace moonhop {

/// In a browser: the phone's own buzz through the page's vibration call where the browser has
/// one (a phone's), else what a desktop does (a game controller's rumble).
class BrowserVibrator final : public DesktopVibrator {
public:
    void Vibrate(long milliseconds) override;
};

}  // namespace moonhop
