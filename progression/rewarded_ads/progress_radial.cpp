/*
 * Drives a ring's fill, a seconds label and a button from one per-frame routine. Enabling resets
 * all three before starting the routine and disabling stops it, so each showing counts from its
 * own start time. The label goes through ShowSecondsLeft both on the reset and on each frame.
 */
#include "progression/rewarded_ads/progress_radial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "progression/progress_port.h"
#include "services/comfort/play_options.h"

namespace moonhop {

void ProgressRadial::OnCreate() { ring.Reset(GetComponent<engine::Image>()); }

void ProgressRadial::OnEnable() {
    if (auto* button = ReviveButton.Get()) button->SetInteractable(true);
    if (auto* image = ring.Get()) image->SetFillAmount(PERC_MAX);
    // No count equals -1, so the first number of this showing is written whatever the last one
    // left.
    shownSeconds = -1;
    if (auto* text = secondsLeftText.Get()) text->Object().SetActive(play_options::IsOn(PlayOption::COLOUR_CUES));
    ShowSecondsLeft(PERC_MAX);
    countdown = StartRoutine(Countdown());
}

void ProgressRadial::ShowSecondsLeft(float fill) {
    auto* text = secondsLeftText.Get();
    if (!text || !text->Object().ActiveSelf()) return;
    // Rounded up, so 0 appears only once the ring is empty: with 3 seconds, a fill of 0.5 gives
    // 1.5 and shows 2.
    const int seconds = static_cast<int>(std::ceil(fill * timeToComplete));
    if (seconds == shownSeconds) return;  // a new text only when the number changes
    shownSeconds = seconds;
    text->SetText(std::to_string(seconds));
}

void ProgressRadial::OnDisable() { StopRoutine(countdown); }

engine::Routine ProgressRadial::Countdown() {
    startedAt = engine::Time::RealNow();
    for (;;) {
        co_await engine::NextFrame();
        double elapsed = engine::Time::RealNow() - startedAt;
        // Capped so that a late frame ends on exactly 0, not below it: 3.2 s of 3 gives 1 - 1.
        float fill = PERC_MAX - static_cast<float>(std::min<double>(elapsed / timeToComplete, PERC_MAX));
        if (auto* image = ring.Get()) image->SetFillAmount(fill);
        ShowSecondsLeft(fill);
        if (fill <= 0) break;
    }
    if (auto* button = ReviveButton.Get()) button->SetInteractable(false);
    engine::trace::Emit("revive_ring", {{"value", "empty"}});
    if (auto* gm = ProgressPort::Instance()) gm->SetGameoverUITransparent();
}

}  // namespace moonhop
