/*
 * Drives a real Engine frame by frame and checks which callbacks its components get, in what
 * order, and when objects disappear. A Recorder writes its callbacks into a log owned by the test,
 * which usually clears the log after the set-up frames and compares what follows. Destroy only
 * requests removal and the sweep comes at the end of the frame, so the tests run a Frame before
 * they expect a target to be gone. The Hierarchy tests run no frames: they check transforms,
 * sibling order and searches directly on the objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace {

using engine::Engine;
using engine::GameObject;

constexpr double FRAME = 1.0 / 60.0;

// Records every lifecycle call it receives, in order, into a shared log.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>* sink, std::string name = "r") : log(sink), id(std::move(name)) {}
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnUpdate() override {
        Note("update");
        // Destroys the whole object, not just this component. The request is made in the middle of
        // the update phase, so the late callback still arrives before disable and destroy.
        if (destroySelfInUpdate) engine::Destroy(&Object());
    }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    bool destroySelfInUpdate = false;

private:
    // Entries have the form id:callback, for example "r:update". The tests match both halves: the
    // id tells recorders apart, and the callback name is what Without filters on.
    void Note(const char* what) { log->push_back(id + ":" + what); }
    std::vector<std::string>* log;
    std::string id;
};

// Only updates; the engine must never call the callbacks it does not override.
class UpdateOnly : public engine::Component {
public:
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

// Matches a substring anywhere in the entry and keeps the order of the rest. "fixed" drops the
// physics steps of every recorder, while "old:" drops all entries of one recorder; an id that
// contained a callback's name would be dropped along with it.
std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& what) {
    std::vector<std::string> out;
    for (const auto& e : log) {
        if (e.find(what) == std::string::npos) out.push_back(e);
    }
    return out;
}

TEST(Lifecycle, RunsInTheStatedOrderFromCreateToDestroy) {
    std::vector<std::string> log;  // outlives the engine, which still reports on shutdown
    Engine engine;
    auto& obj = GameObject::Create("thing");
    obj.AddComponent<Recorder>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:enable"}));
    // Set after the component is enabled but before the first frame, so the missing "r:fixed" in
    // that frame comes from the component not having started, not from too little time for a step.
    engine.Clock().fixedDeltaTime = 1.0f / 60.0f;  // one step a frame
    engine.Frame(FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:update", "r:late"}))
        << "a component gets no physics step before it has started";
    log.clear();
    engine.Frame(FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"r:fixed", "r:update", "r:late"}));
    log.clear();
    engine::Destroy(&obj);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    engine.Frame(FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"r:fixed", "r:update", "r:late", "r:disable", "r:destroy"}));
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST(Lifecycle, DeactivatedParentStopsChildrenAndReactivationEnablesWithoutRestart) {
    std::vector<std::string> log;  // outlives the engine, which still reports on shutdown
    Engine engine;
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent);
    child.AddComponent<Recorder>(&log, "c");
    engine.Frame(FRAME);
    log.clear();

    // Only the parent is switched off. The child keeps its own active flag and loses just its
    // state in the hierarchy, which is why it gets a disable and then no update although nobody
    // touched it directly.
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    engine.Frame(FRAME);
    // Physics steps are filtered out here because the step length is left at its default, so how
    // many fall into one frame is not part of what this test states.
    EXPECT_EQ(Without(log, "fixed"), (std::vector<std::string>{"c:disable"}));

    log.clear();
    parent.SetActive(true);
    engine.Frame(FRAME);
    EXPECT_EQ(Without(log, "fixed"), (std::vector<std::string>{"c:enable", "c:update", "c:late"}))
        << "start runs once only";
}

TEST(Lifecycle, ComponentsOnAnInactiveObjectAreCreatedButNotEnabledOrStarted) {
    std::vector<std::string> log;  // outlives the engine, which still reports on shutdown
    Engine engine;
    auto& obj = GameObject::Create("hidden");
    // The object has to be inactive before the component is added; otherwise AddComponent would
    // enable the recorder at once, as it does in the first test. Activating it later supplies the
    // missing enable, and the next frame the start.
    obj.SetActive(false);
    obj.AddComponent<Recorder>(&log);
    engine.Frame(FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"r:create"}));
    obj.SetActive(true);
    engine.Frame(FRAME);
    EXPECT_EQ(Without(log, "fixed"),
              (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:update", "r:late"}));
}

TEST(Lifecycle, DestroyDuringUpdateFinishesTheFrameThenSweepsTheWholeTree) {
    std::vector<std::string> log;  // outlives the engine, which still reports on shutdown
    Engine engine;
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent);
    auto& killer = parent.AddComponent<Recorder>(&log, "p");
    child.AddComponent<Recorder>(&log, "c");
    auto& other = GameObject::Create("other").AddComponent<UpdateOnly>();
    engine::Ref<GameObject> childRef(&child);
    engine.Frame(FRAME);
    log.clear();

    // Set only after a normal first frame, so both recorders have started and the log holds
    // nothing but the frame in which the destruction happens.
    killer.destroySelfInUpdate = true;
    engine.Frame(FRAME);
    EXPECT_FALSE(childRef) << "children go with their parent";
    // One update for each of the two frames: a destruction requested in the middle of the phase
    // must not cut the phase short for unrelated objects.
    EXPECT_EQ(other.updates, 2) << "other objects keep updating";
    auto noFixed = Without(log, "fixed");
    // Both components finished the frame before being swept.
    EXPECT_EQ(std::count(noFixed.begin(), noFixed.end(), "c:late"), 1);
    // Skips the two-character prefix "p:" or "c:", so the check does not depend on which recorder
    // is swept last. It relies on both ids being a single character.
    EXPECT_EQ(noFixed.back().substr(2), "destroy");
    EXPECT_EQ(engine.ObjectCount(), 1u);
}

TEST(Lifecycle, TemplatesBuildTheWholeTreeBeforeAnyComponentIsCreated) {
    std::vector<std::string> log;  // outlives the engine, which still reports on shutdown
    Engine engine;
    // Looks for the child from inside its own create callback. The template adds this component
    // before it makes the child, so a create that ran straight from AddComponent would find
    // nothing and leave sawChild false.
    struct FindsChild : engine::Component {
        bool sawChild = false;
        void OnCreate() override { sawChild = Object().Find("child") != nullptr; }
    };
    engine::Template tmpl{"Thing", [&](GameObject& root) {
                              root.AddComponent<FindsChild>();
                              GameObject::Create("child", &root).AddComponent<Recorder>(&log, "c");
                          }};
    auto& a = engine::Instantiate(tmpl);
    auto& b = engine::Instantiate(tmpl);
    EXPECT_EQ(a.Name(), "Thing");
    EXPECT_TRUE(a.GetComponent<FindsChild>()->sawChild);
    EXPECT_NE(&a, &b);
    // No frame has run, so create and enable must have happened within Instantiate. The pairs are
    // not interleaved: the first tree is enabled before the second one is built.
    EXPECT_EQ(log, (std::vector<std::string>{"c:create", "c:enable", "c:create", "c:enable"}));
}

// A scene loaded in the background is built while it waits, but none of its components
// runs before the activation, even when touched meanwhile; then they run as a direct load
// would run them, after the scene they replace has gone.
TEST(Lifecycle, APreparedSceneStartsNothingBeforeItsActivation) {
    std::vector<std::string> log;  // outlives the engine, which still reports on shutdown
    Engine engine;
    engine.Scenes().Register(0, "Old",
                             [&](engine::Scene&) { GameObject::Create("old").AddComponent<Recorder>(&log, "old"); });
    // Filled in by the builder of the new scene, so both stay null until the background load has
    // run it; the assertion on child below guards their use.
    GameObject* child = nullptr;
    GameObject* hidden = nullptr;
    bool builderFoundItsOwn = false;
    engine.Scenes().Register(1, "New", [&](engine::Scene&) {
        auto& parent = GameObject::Create("parent");
        parent.AddComponent<Recorder>(&log, "a");
        child = &GameObject::Create("child", &parent);
        child->AddComponent<Recorder>(&log, "b");
        hidden = &GameObject::Create("hidden");
        hidden->AddComponent<Recorder>(&log, "h");
        hidden->SetActive(false);
        builderFoundItsOwn = engine::FindObject("child") != nullptr;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(FRAME);
    log.clear();

    auto load = engine.Scenes().LoadSceneAsync(1);
    // Gives the load enough frames to build the scene and come to rest at 0.9, where it waits for
    // permission to activate.
    for (int i = 0; i < 5; ++i) engine.Frame(FRAME);
    ASSERT_FLOAT_EQ(load->Progress(), 0.9f);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(builderFoundItsOwn) << "the builder sees its scene as the active one";
    EXPECT_EQ(engine::FindObject("child"), nullptr) << "others do not see it before it is active";
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Old");
    // Added after the builder has finished, to show that a late component is held back too.
    // Switching the hidden object on and off does the same for enable and disable, and neither may
    // leave a trace.
    child->AddComponent<Recorder>(&log, "c");
    hidden->SetActive(true);
    hidden->SetActive(false);
    // The old scene is still active and goes on updating, so its entries are removed first and
    // anything left would come from the waiting scene.
    EXPECT_EQ(Without(log, "old:"), (std::vector<std::string>{})) << "the waiting scene runs nothing";

    log.clear();
    load->allowSceneActivation = true;
    engine.Frame(FRAME);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "New");
    EXPECT_EQ(engine::FindObject("child"), child);
    // The old scene leaves first. Then create runs for all recorders in the order they were added,
    // so "c" comes last although it sits on the same object as "b"; then all enables, then all
    // starts. "h" gets only its create because its object is inactive at the activation.
    EXPECT_EQ(Without(Without(Without(log, "update"), "late"), "fixed"),
              (std::vector<std::string>{"old:disable", "old:destroy", "a:create", "b:create", "h:create", "c:create",
                                        "a:enable", "b:enable", "c:enable", "a:start", "b:start", "c:start"}));
}

TEST(Lifecycle, AppPauseReachesLiveComponentsOnly) {
    std::vector<std::string> log;  // outlives the engine, which still reports on shutdown
    Engine engine;
    GameObject::Create("a").AddComponent<Recorder>(&log, "a");
    auto& hidden = GameObject::Create("b");
    hidden.AddComponent<Recorder>(&log, "b");
    engine.Frame(FRAME);
    // Hidden after it has started and before the log is cleared, so "b" is a component that did
    // run and its own disable entry does not disturb the comparison.
    hidden.SetActive(false);
    log.clear();
    engine.BroadcastAppPause(true);
    engine.BroadcastAppPause(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a:pause", "a:resume"}));
}

TEST(Lifecycle, RefsGoStaleWhenTheTargetIsSweptAndSlotsAreReused) {
    Engine engine;
    auto& first = GameObject::Create("first");
    auto& comp = first.AddComponent<UpdateOnly>();
    engine::Ref<GameObject> objRef(&first);
    engine::Ref<UpdateOnly> compRef(&comp);
    engine::Destroy(&first);
    EXPECT_TRUE(objRef) << "alive until the end of the frame";
    engine.Frame(FRAME);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    auto& second = GameObject::Create("second");  // takes the freed slot
    // The first object of a new engine had index 0, so seeing 0 again proves the slot was reused.
    // A reference that compared the index alone would now point at the wrong object.
    EXPECT_EQ(second.Id().index, 0u);
    EXPECT_FALSE(objRef) << "a reused slot does not revive an old reference";
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    std::vector<std::string> log;  // outlives the engine, which still reports on shutdown
    Engine engine;
    auto& obj = GameObject::Create("obj");
    auto& rec = obj.AddComponent<Recorder>(&log);
    auto& keep = obj.AddComponent<UpdateOnly>();
    engine.Frame(FRAME);
    log.clear();
    engine::Destroy(&rec);
    engine.Frame(FRAME);
    EXPECT_EQ(obj.GetComponent<Recorder>(), nullptr);
    // The address is compared as well as the presence: removing one component must not move or
    // rebuild its neighbours, since callers hold references to them.
    EXPECT_EQ(obj.GetComponent<UpdateOnly>(), &keep);
    EXPECT_EQ(log.back(), "r:destroy");
}

TEST(Hierarchy, WorldTransformsComposeAndSetParentKeepsTheWorldPose) {
    Engine engine;
    auto& parent = GameObject::Create("parent");
    parent.transform().SetLocalPosition({10, 0});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2, 1});
    auto& child = GameObject::Create("child", &parent);
    // The parent's scale applies first, then its rotation, then its position: (1, 0) becomes (2,
    // 0), turns by 90 degrees to (0, 2), and moves to (10, 2).
    child.transform().SetLocalPosition({1, 0});
    auto world = child.transform().Position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    // With no parent left, the child's own values have to carry the whole pose, so its local scale
    // becomes 2 and its rotation 90.
    child.SetParent(nullptr);
    auto after = child.transform().Position();
    EXPECT_NEAR(after.x, 10, 1e-5);
    EXPECT_NEAR(after.y, 2, 1e-5);
    EXPECT_NEAR(child.transform().Rotation(), 90, 1e-5);
    EXPECT_NEAR(child.transform().LocalScale().x, 2, 1e-5);
}

TEST(Hierarchy, SiblingOrderAndFindByPath) {
    Engine engine;
    auto& root = GameObject::Create("root");
    auto& a = GameObject::Create("a", &root);
    auto& b = GameObject::Create("b", &root);
    GameObject::Create("deep", &b);
    b.SetAsFirstSibling();
    EXPECT_EQ(root.Child(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
    b.SetAsLastSibling();
    EXPECT_EQ(root.Child(1), &b);
    EXPECT_NE(root.Find("b/deep"), nullptr);
    EXPECT_EQ(root.Find("a/deep"), nullptr);
    // By name anywhere below, hidden objects included; the first in depth-first order wins.
    auto& deep = *root.Find("b/deep");
    a.SetActive(false);
    auto& hidden = GameObject::Create("hidden", &a);
    EXPECT_EQ(root.FindDescendant("deep"), &deep);
    EXPECT_EQ(root.FindDescendant("hidden"), &hidden);
    // The search includes the object it starts from, but never leaves that object's subtree:
    // "hidden" lies under a, so b does not find it.
    EXPECT_EQ(root.FindDescendant("root"), &root);
    EXPECT_EQ(b.FindDescendant("hidden"), nullptr);
}

}  // namespace
