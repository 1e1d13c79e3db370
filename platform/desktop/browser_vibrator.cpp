#include "platform/desktop/browser_vibrator.h"

#include <emscripten.h>

#include <algorithm>

namespace moonhop {

namespace {
// 1 when the browser has a vibration call (a phone's) and was asked to buzz.
EM_JS(int, BuzzThePhone, (int milliseconds), {
    if (!navigator.vibrate) return 0;
    navigator.vibrate(milliseconds);
    return 1;
});
}  // namespace

void BrowserVibrator::Vibrate(long milliseconds) {
    if (milliseconds <= 0) return;
    if (!BuzzThePhone(static_cast<int>(std::min<long>(milliseconds, 5000)))) DesktopVibrator::Vibrate(milliseconds);
}

}  // namespace moonhop
