#include "frontend/splash/logo_presentation.h"

#include <algorithm>

#include "engine/core/object.h"
#include "frontend/splash/splash_scene.h"

namespace moonhop {

void LogoPresentation::OnStart() { StartRoutine(Present()); }

engine::Routine LogoPresentation::Present() {
    // The game scene is built behind the logo (and the notice), not after them.
    if (auto* splash = GetComponent<SplashScene>()) splash->PrepareNextScene();
    co_await engine::WaitSeconds(std::max(0.0, presentationSeconds - launchSeconds));
    if (auto* splash = GetComponent<SplashScene>()) splash->LoadNextScene();
}

}  // namespace moonhop
