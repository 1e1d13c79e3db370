/*
 * Checks three engine parts through their public calls: singletons, signals and scene loading. The
 * singleton and scene tests register a builder callback, ask for a load and then run frames, since
 * the results are read after the frames have run. Flags and counters captured by reference tell
 * the test what the callbacks did. The signal test needs no engine and raises values directly.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/signal.h"
#include "engine/core/singleton.h"

namespace {

using engine::Engine;
using engine::GameObject;

class Service : public engine::Singleton<Service> {};
// The false argument gives the variant that goes away with its scene; the default used by Service
// outlives a reload.
class SceneService : public engine::Singleton<SceneService, false> {};

constexpr double FRAME = 1.0 / 60.0;

TEST(Singleton, KeepsTheFirstDestroysDuplicatesAndSurvivesSceneLoads) {
    Engine engine;
    int builds = 0;
    engine.Scenes().Register(0, "A", [&](engine::Scene&) {
        ++builds;
        GameObject::Create("svc").AddComponent<Service>();
        GameObject::Create("local").AddComponent<SceneService>();
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(FRAME);
    Service* first = Service::Instance();
    SceneService* firstLocal = SceneService::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstLocal, nullptr);

    engine.Scenes().LoadScene(0);  // the scene builds a second copy of both
    engine.Frame(FRAME);
    engine.Frame(FRAME);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Service::Instance(), first) << "the first instance survives the reload";
    EXPECT_NE(SceneService::Instance(), nullptr);
    EXPECT_NE(SceneService::Instance(), firstLocal) << "a scene-bound service is rebuilt with its scene";
    int services = 0;
    engine.Scenes().ForEachScene([&](engine::Scene& s) {
        // The comparison adds 0 or 1 for a root, so services ends up as the number of roots that
        // carry a Service.
        for (auto* root : s.Roots()) services += root->GetComponent<Service>() != nullptr;
    });
    EXPECT_EQ(services, 1) << "the duplicate destroyed its own object";
}

TEST(Signal, SubscribersCanLeaveWhileItIsRaised) {
    engine::Signal<int> signal;
    int a = 0, b = 0;
    // Declared before the subscription because the handler captures it by reference, and reads it
    // only when the signal is raised, after Subscribe has returned the id.
    engine::Signal<int>::Id idA = 0;
    idA = signal.Subscribe([&](int v) {
        a += v;
        signal.Unsubscribe(idA);
    });
    signal.Subscribe([&](int v) { b += v; });
    signal.Raise(2);
    signal.Raise(3);
    // The first handler hears 2 and leaves, so a stays 2; the second hears both raises, 2 + 3 = 5.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(signal.SubscriberCount(), 1u);
}

TEST(Scenes, AsyncLoadWaitsForActivationAndReportsProgress) {
    Engine engine;
    bool built = false;
    engine.Scenes().Register(1, "Game", [&](engine::Scene&) { built = true; });
    auto load = engine.Scenes().LoadSceneAsync(1);
    ASSERT_TRUE(load);
    engine.Frame(FRAME);
    // While activation is held back, progress stands at 0.9 even though the builder has already
    // run.
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_TRUE(built) << "the background load builds the objects";
    engine.Frame(FRAME);
    EXPECT_FALSE(load->IsDone()) << "activation is held back";
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Untitled");
    load->allowSceneActivation = true;
    engine.Frame(FRAME);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Game");
    EXPECT_EQ(engine.Scenes().LoadSceneAsync(7), nullptr) << "an unknown scene is refused";
}

}  // namespace
