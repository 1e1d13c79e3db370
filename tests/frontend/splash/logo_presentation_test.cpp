// The logo's half second counts from the launch: what the app spent bringing its window up is
// taken off the logo's time on screen, and a start slower than the whole presentation goes on
// at once. A headless run (no launch time) keeps every frame of it.
#include "frontend/splash/logo_presentation.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/storage/key_value_store.h"
#include "frontend/launch/scene_indices.h"
#include "frontend/splash/splash_scene.h"

namespace moonhop {
namespace {

constexpr double FRAME = 1.0 / 60;

/// Game seconds from the logo's first frame until the splash ends, for a logo whose window
/// took `launchSeconds` to come up.
double SecondsUntilTheSplashEnds(double launchSeconds) {
    engine::Engine engine;
    engine::KeyValueStore settings;
    engine::KeyValueStore* previous = engine::Prefs::Install(&settings);
    engine.Scenes().Register(GAME_SCENE, "Game", [](engine::Scene&) {});
    auto& object = engine::GameObject::Create("Splash");
    object.AddComponent<SplashScene>().skipNotice = true;
    object.AddComponent<LogoPresentation>().launchSeconds = launchSeconds;
    double endedAt = -1;
    const auto id = SplashScene::OnSplashEnded.Subscribe([&] { endedAt = engine::Time::Now(); });
    engine.Frame(FRAME);
    const double firstFrame = engine::Time::Now();
    for (int frame = 0; frame < 90 && endedAt < 0; ++frame) engine.Frame(FRAME);
    SplashScene::OnSplashEnded.Unsubscribe(id);
    engine::Prefs::Install(previous);
    return endedAt - firstFrame;
}

TEST(LogoPresentation, TheTimeTheWindowTookToComeUpIsTakenOffTheLogo) {
    struct Case {
        double launchSeconds;
        double logoSeconds;
    } cases[] = {{0, 0.5}, {0.2, 0.3}, {0.7, 0}};
    for (const Case& c : cases) {
        // The wait ends on the frame after its time is up, and the splash waits one more.
        EXPECT_NEAR(SecondsUntilTheSplashEnds(c.launchSeconds), c.logoSeconds + 2 * FRAME, FRAME) << c.launchSeconds;
    }
}

}  // namespace
}  // namespace moonhop
