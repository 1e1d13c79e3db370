#include "platform/desktop/browser_vibrator.h"

#include <emscripten.h>

#include <algorithm>

namespace moonhop {

void BrowserVibrator::Vibrate(long milliseconds) {
    if (milliseconds <= 0) return;
    const int length = static_cast<int>(std::min<long>(milliseconds, 5000));
    const int buzzed = EM_ASM_INT(
        {
            if (!navigator.vibrate) return 0;
            navigator.vibrate($0);
            return 1;
        },
        length);
    if (!buzzed) DesktopVibrator::Vibrate(milliseconds);
}

}  // namespace moonhop
