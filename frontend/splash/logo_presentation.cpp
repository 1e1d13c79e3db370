#include "frontend/splash/logo_presentation.h"

#include "engine/core/object.h"
#include "frontend/splash/splash_scene.h"

namespace moonhop {

void LogoPresentation::OnStart() { StartRoutine(Present()); }

engine::Routine LogoPresentation::Present() {
    co_await engine::WaitSeconds(presentationSeconds);
    if (auto* splash = GetComponent<SplashScene>()) splash->LoadNextScene();
}

}  // namespace moonhop
