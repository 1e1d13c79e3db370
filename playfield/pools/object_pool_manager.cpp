#include "playfield/pools/object_pool_manager.h"

#include "engine/core/object.h"

namespace moonhop {

void ObjectPoolManager::OnStart() {
    if (IsDuplicate()) return;
    StartRoutine(InitObjectPool());
}

engine::Routine ObjectPoolManager::InitObjectPool() {
    // Copies are made one per frame so that starting the app does not stall on them.
    for (size_t i = 0; i < poolList.size(); ++i) {
        const engine::Template& source = poolList[i];
        ObjectPool& pool = objectPoolList[source.name];
        pool = ObjectPool{};
        pool.source = source;
        pool.folder.Reset(&engine::GameObject::Create(source.name, &Object()));
        int n = i < poolAmount.size() && poolAmount[i] != 0 ? poolAmount[i] : defaultAmount;
        for (int k = 0; k < n; ++k) {
            engine::GameObject& copy = MakeCopy(pool);
            copy.SetActive(false);
            pool.unusedList.emplace_back(&copy);
            co_await engine::EndOfFrame();
        }
        pool.maxAmount = n;
    }
    built = true;
}

engine::GameObject& ObjectPoolManager::MakeCopy(ObjectPool& pool) {
    engine::GameObject& copy = engine::Instantiate(pool.source);
    copy.SetParent(pool.folder.Get(), true);
    return copy;
}

engine::GameObject* ObjectPoolManager::Get(std::string_view name) {
    auto it = objectPoolList.find(name);
    if (it == objectPoolList.end() || !it->second.folder.Get()) return nullptr;
    ObjectPool& pool = it->second;
    // Copies destroyed by their users are simply gone from the pool.
    while (!pool.unusedList.empty() && !pool.unusedList.front().Get()) pool.unusedList.pop_front();
    if (pool.unusedList.empty()) return &MakeCopy(pool);
    engine::GameObject* copy = pool.unusedList.front().Get();
    pool.unusedList.pop_front();
    copy->SetActive(true);
    return copy;
}

void ObjectPoolManager::Free(engine::GameObject* obj) {
    if (!obj || !obj->Parent()) return;
    auto it = objectPoolList.find(obj->Parent()->Name());
    // The parent must be the container itself, not merely share its name: a child of a pooled
    // copy (named like the pool) must not slip into the idle list.
    if (it == objectPoolList.end() || it->second.folder.Get() != obj->Parent()) return;
    obj->SetActive(false);
    it->second.unusedList.emplace_back(obj);
}

engine::GameObject* ObjectPoolManager::GetFolder(std::string_view name) const {
    const ObjectPool* pool = FindPool(name);
    return pool ? pool->folder.Get() : nullptr;
}

const ObjectPool* ObjectPoolManager::FindPool(std::string_view name) const {
    auto it = objectPoolList.find(name);
    return it == objectPoolList.end() ? nullptr : &it->second;
}

}  // namespace moonhop
