#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/singleton.h"
#include "playfield/pools/object_pool.h"

namespace moonhop {

/// Hands out pooled copies of short-lived play-field objects (effects, fly icons, trails,
/// fish) so play creates and destroys nothing. Lives for the whole run of the app; a second
/// manager destroys its own object.
class ObjectPoolManager : public engine::Singleton<ObjectPoolManager> {
public:
    static constexpr int defaultAmount = 4;

    // ---- set-up (before the first frame) ----
    /// The templates, in the order their pools are built.
    std::vector<engine::Template> poolList;
    /// Copies made in advance for template i; a missing entry or 0 means `defaultAmount`.
    std::vector<int> poolAmount;

    /// A shown copy from pool `name`; null when there is no such pool. An empty pool makes a
    /// new copy, which starts as its template leaves it.
    engine::GameObject* Get(std::string_view name);
    /// Hands `obj` back to the pool named after its current parent; anything else is left alone.
    void Free(engine::GameObject* obj);
    /// The container of pool `name`, or null.
    engine::GameObject* GetFolder(std::string_view name) const;

    const ObjectPool* FindPool(std::string_view name) const;
    /// True once every template's advance copies exist.
    bool IsBuilt() const { return built; }

    void OnStart() override;

private:
    std::map<std::string, ObjectPool, std::less<>> objectPoolList;
    bool built = false;

    engine::Routine InitObjectPool();
    engine::GameObject& MakeCopy(ObjectPool& pool);
};

}  // namespace moonhop
