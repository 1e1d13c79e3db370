#include "platform/vibrator.h"

namespace moonhop {

namespace {
// Until the app installs a device's vibrator there is nothing to buzz.
class NoVibrator : public Vibrator {
public:
    void Vibrate(long /*milliseconds*/) override {}
};
Vibrator* installed = nullptr;
}  // namespace

Vibrator& Vibrator::Current() {
    if (installed) return *installed;
    static NoVibrator none;
    return none;
}

Vibrator* Vibrator::Install(Vibrator* vibrator) {
    Vibrator* previous = installed;
    installed = vibrator;
    return previous;
}

}  // namespace moonhop
