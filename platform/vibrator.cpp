#include "platform/vibrator.h"

#include "platform/desktop/desktop_vibrator.h"

namespace moonhop {

namespace {
Vibrator* installed = nullptr;
}  // namespace

Vibrator& Vibrator::Current() {
    if (installed) return *installed;
    static DesktopVibrator desktop;
    return desktop;
}

Vibrator* Vibrator::Install(Vibrator* vibrator) {
    Vibrator* previous = installed;
    installed = vibrator;
    return previous;
}

}  // namespace moonhop
