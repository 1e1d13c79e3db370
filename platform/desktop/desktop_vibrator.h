#pragma once
#include "platform/vibrator.h"

namespace moonhop {

/// On a desktop the nearest thing to a phone's buzz: a short rumble on the first connected
/// game controller that can rumble. With none (or with no controller support started, as
/// in a headless run) it does nothing.
class DesktopVibrator : public Vibrator {
public:
    ~DesktopVibrator() override;
    void Vibrate(long milliseconds) override;

private:
    bool OpenController();
    void* controller = nullptr;  // SDL_GameController, opaque to keep SDL out of this header
};

}  // namespace moonhop
