/*
 * Fills a radial image from empty to full in a routine started on enable and stopped on disable,
 * so a ring hidden midway begins at zero when shown again.
 */
#include "progression/rewarded_ads/ciclular_progress.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace moonhop {

void CiclularProgress::OnCreate() {
    ring.Reset(GetComponent<engine::Image>());
    if (auto* image = ring.Get()) {
        image->type = engine::ImageType::Filled;
        image->fillMethod = engine::FillMethod::Radial360;
    }
}

void CiclularProgress::OnEnable() { filling = StartRoutine(Fill()); }

void CiclularProgress::OnDisable() { StopRoutine(filling); }

engine::Routine CiclularProgress::Fill() {
    progress = 0;
    while (progress < 1) {
        // At the default 3 seconds, a 0.03 second frame adds 0.01.
        progress += engine::Time::DeltaTime() / timeToComplete;
        if (auto* image = ring.Get()) image->SetFillAmount(progress);
        co_await engine::NextFrame();
    }
}

}  // namespace moonhop
