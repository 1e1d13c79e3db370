/*
 * Checks that the pool manager builds its copies gradually, hands them out and takes them back in
 * the right order. Make creates a manager and fills its lists, Frames lets the building routine
 * advance, and the tests then drive Get and Free while watching the idle list and the children of
 * the pool's container. Two numbers are kept apart throughout: the idle list holds copies waiting
 * for use, while the container also counts those handed out.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "playfield/pools/object_pool_manager.h"

namespace moonhop {
namespace {

// Gives each copy a child, so that a test can try to free something whose parent is a pooled copy
// and not the container.
engine::Template Named(const char* name) {
    return {name, [](engine::GameObject& root) { engine::GameObject::Create("part", &root); }};
}

class ObjectPools : public ::testing::Test {
protected:
    engine::Engine engine;
    ObjectPoolManager* pools = nullptr;

    // The lists are filled after the component is added but before a frame runs, which is early
    // enough for the building routine to see them. Amounts pair with templates by index and may be
    // fewer.
    void Make(std::vector<engine::Template> templates, std::vector<int> amounts) {
        auto& obj = engine::GameObject::Create("ObjectPoolManager");
        pools = &obj.AddComponent<ObjectPoolManager>();
        pools->poolList = std::move(templates);
        pools->poolAmount = std::move(amounts);
    }
    // Idle and CopiesUnder need a pool that exists: FindPool and GetFolder can return null, and
    // neither helper checks.
    size_t Idle(const char* name) const { return pools->FindPool(name)->unusedList.size(); }
    int CopiesUnder(const char* name) const { return pools->GetFolder(name)->ChildCount(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
};

TEST_F(ObjectPools, BuildsOneCopyPerFrameWithDefaultsForMissingAndZeroCounts) {
    // A asks for 2, B's zero and C's missing amount both become 4, so 10 copies are due.
    Make({Named("A"), Named("B"), Named("C")}, {2, 0});
    int builtAt = -1;
    // The bound of 12 ends the loop even if the pools are never reported built.
    for (int frame = 1; frame <= 12 && builtAt < 0; ++frame) {
        Frames(1);
        int total = 0;
        // A later pool may not exist yet while an earlier one is being filled, hence the null
        // check.
        for (const char* n : {"A", "B", "C"}) total += pools->FindPool(n) ? CopiesUnder(n) : 0;
        // The routine starts before the first frame and resumes at each frame's end: the
        // first frame holds the first two copies, each later one adds one.
        EXPECT_EQ(total, std::min(frame + 1, 10)) << "one copy per frame";
        if (pools->IsBuilt()) builtAt = frame;
    }
    // The tenth copy appears in frame 9; the routine needs one more resume to finish.
    EXPECT_EQ(builtAt, 10);
    EXPECT_EQ(pools->FindPool("A")->maxAmount, 2);
    EXPECT_EQ(pools->FindPool("B")->maxAmount, 4);
    EXPECT_EQ(pools->FindPool("C")->maxAmount, 4);
    for (const char* n : {"A", "B", "C"}) {
        EXPECT_EQ(Idle(n), static_cast<size_t>(CopiesUnder(n)));
        for (auto* copy : pools->GetFolder(n)->Children()) {
            EXPECT_FALSE(copy->ActiveSelf()) << "copies wait hidden";
            EXPECT_EQ(copy->Name(), n);
        }
    }
    EXPECT_EQ(pools->GetFolder("A")->Parent(), &pools->Object());
}

TEST_F(ObjectPools, ReusesOldestFirstAndGrowsOnDemand) {
    Make({Named("Effect")}, {2});
    Frames(3);
    ASSERT_TRUE(pools->IsBuilt());
    engine::GameObject* first = pools->Get("Effect");
    engine::GameObject* second = pools->Get("Effect");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_NE(first, second);
    EXPECT_EQ(Idle("Effect"), 0u);

    // Both prepared copies are out, so this call has to make a third.
    engine::GameObject* grown = pools->Get("Effect");
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->Parent(), pools->GetFolder("Effect")) << "a new copy lives under the container";
    EXPECT_TRUE(grown->ActiveSelf()) << "a new copy starts as the template is";
    EXPECT_EQ(CopiesUnder("Effect"), 3);

    // Freed in an order that differs from both creation and its reverse, so the calls below can
    // tell first-in-first-out from either.
    pools->Free(second);
    pools->Free(grown);
    pools->Free(first);
    EXPECT_EQ(Idle("Effect"), 3u) << "one more idle copy than made in advance";
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(pools->Get("Effect"), second) << "the copy freed earliest comes back first";
    EXPECT_EQ(pools->Get("Effect"), grown);
    EXPECT_EQ(pools->Get("Effect"), first);
    EXPECT_EQ(pools->FindPool("Effect")->maxAmount, 2) << "growth does not change the advance count";
}

TEST_F(ObjectPools, FreeGoesByTheParentContainerAndUnknownNamesGiveNothing) {
    Make({Named("Effect")}, {1});
    Frames(2);
    engine::GameObject* copy = pools->Get("Effect");
    auto& elsewhere = engine::GameObject::Create("Elsewhere");
    copy->SetParent(&elsewhere);
    pools->Free(copy);
    EXPECT_TRUE(copy->ActiveSelf()) << "a copy not under its container is left alone";
    EXPECT_EQ(Idle("Effect"), 0u);

    // A child of a pooled copy has a parent named like the pool, but is no copy.
    copy->SetParent(pools->GetFolder("Effect"));
    engine::GameObject* part = copy->Find("part");
    pools->Free(part);
    EXPECT_TRUE(part->ActiveSelf());
    EXPECT_EQ(Idle("Effect"), 0u);

    pools->Free(copy);
    EXPECT_EQ(Idle("Effect"), 1u);
    pools->Free(nullptr);
    EXPECT_EQ(pools->Get("NoSuchPool"), nullptr);
    EXPECT_EQ(pools->GetFolder("NoSuchPool"), nullptr);
}

TEST_F(ObjectPools, APoolIsUsableBeforeItsCopiesAreReady) {
    Make({Named("Slow")}, {5});
    // One frame makes 2 of the 5 copies, so the pool exists but is still being filled.
    Frames(1);
    EXPECT_FALSE(pools->IsBuilt());
    EXPECT_NE(pools->Get("Slow"), nullptr);
}

TEST_F(ObjectPools, ASecondManagerDestroysItself) {
    Make({Named("A")}, {1});
    ObjectPoolManager* live = pools;
    auto& other = engine::GameObject::Create("Another");
    other.AddComponent<ObjectPoolManager>();
    // The duplicate is gone after one frame, and Instance still answers with the first manager.
    Frames(1);
    EXPECT_EQ(ObjectPoolManager::Instance(), live);
    EXPECT_EQ(engine::FindObject("Another"), nullptr);
}

}  // namespace
}  // namespace moonhop
