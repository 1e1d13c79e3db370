#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

/// Identifies an object slot; the generation changes when the slot is reused.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = no object
    constexpr bool operator==(const ObjectId&) const = default;
};

/// Looks up a live object by id (the engine's registry); null once it is swept.
GameObject* ResolveObject(ObjectId id);
/// True when `component` is still attached to `object`.
bool HasComponentPointer(const GameObject& object, const Component* component);

/// A reference that can outlive its target: a pooled copy, a popup, a pattern object.
/// Get() returns null once the object (or the component) has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    void Reset(T* target) {
        ptr = target;
        id = {};
        if (!target) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            id = target->Id();
        } else {
            id = target->Object().Id();
        }
    }

    T* Get() const {
        if (!ptr) return nullptr;
        GameObject* owner = ResolveObject(id);
        if (!owner) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return owner;
        } else {
            return HasComponentPointer(*owner, ptr) ? ptr : nullptr;
        }
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }

private:
    T* ptr = nullptr;
    ObjectId id;
};

}  // namespace engine
