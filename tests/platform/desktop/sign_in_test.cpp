// When the desktop game service signs the player in: at launch for a window, so the sign-in
// runs behind the splash, or at the first Start as the seeded headless runs have it.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "platform/desktop/desktop_game_service.h"
#include "support/temp_dir.h"

namespace moonhop {
namespace {

constexpr double FRAME = 1.0 / 60;

struct Outcomes {
    Outcomes() {
        id = GameService::SignInFinished.Subscribe([this](SignInOutcome) { ++count; });
    }
    ~Outcomes() { GameService::SignInFinished.Unsubscribe(id); }
    Outcomes(const Outcomes&) = delete;
    Outcomes& operator=(const Outcomes&) = delete;
    int count = 0;
    engine::Signal<SignInOutcome>::Id id = 0;
};

DesktopGameServiceSettings Settings(bool atLaunch) {
    DesktopGameServiceSettings settings;
    settings.signInDelay = 0.2;
    settings.signInAtLaunch = atLaunch;
    return settings;
}

TEST(DesktopSignIn, AtLaunchTheSignInIsOverAfterItsDelayWithoutWaitingForStart) {
    testing::TempDir dir;
    engine::Engine engine;
    Outcomes outcomes;
    DesktopGameService service(Settings(true), dir.Path());
    EXPECT_TRUE(service.IsInitialized());
    for (int frame = 0; frame < 10; ++frame) engine.Frame(FRAME);
    EXPECT_FALSE(service.IsSignedIn()) << "the delay still runs";
    for (int frame = 0; frame < 4; ++frame) engine.Frame(FRAME);
    EXPECT_TRUE(service.IsSignedIn());
    // The publisher bridge's Start later on begins nothing new.
    service.Start();
    for (int frame = 0; frame < 30; ++frame) engine.Frame(FRAME);
    EXPECT_EQ(outcomes.count, 1);
}

TEST(DesktopSignIn, WithoutItTheSignInWaitsForTheFirstStart) {
    testing::TempDir dir;
    engine::Engine engine;
    Outcomes outcomes;
    DesktopGameService service(Settings(false), dir.Path());
    for (int frame = 0; frame < 60; ++frame) engine.Frame(FRAME);
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_FALSE(service.IsSignedIn());
    EXPECT_EQ(outcomes.count, 0);
    service.Start();
    for (int frame = 0; frame < 14; ++frame) engine.Frame(FRAME);
    EXPECT_TRUE(service.IsSignedIn());
    EXPECT_EQ(outcomes.count, 1);
}

}  // namespace
}  // namespace moonhop
