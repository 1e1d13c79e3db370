#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

/// A node of the scene tree: name, tag, active flag, transform, components and children.
/// Created with GameObject::Create or Instantiate; freed by Destroy at the end of the frame.
class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// Creates an object under `parent`, or as a root of the active scene when parent is null.
    static GameObject& Create(std::string_view name, GameObject* parent = nullptr);

    const std::string& Name() const { return name; }
    void SetName(std::string_view n) { name = n; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string_view t) { tag = t; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool ActiveSelf() const { return activeSelf; }
    /// Active only when this object and every parent are active.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return xform; }
    const Transform& transform() const { return xform; }
    ObjectId Id() const { return id; }
    Scene* GetScene() const { return scene; }
    bool IsDestroyed() const { return destroyed; }

    // Hierarchy. Sibling order is draw order for UI and the order children are listed in.
    GameObject* Parent() const { return parent; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    /// Grows on every change of any object's parent on this thread.
    static uint64_t HierarchyChanges() { return hierarchyChanges; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    GameObject* Child(int index) const;
    const std::vector<GameObject*>& Children() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// Finds a descendant by a "a/b/c" path of child names (active or not).
    GameObject* Find(std::string_view path) const;
    /// The first object named `wanted` in this object's tree, itself included, depth first
    /// (active or not).
    GameObject* FindDescendant(std::string_view wanted);
    /// The same search by tag (FindWithTag sees only active objects).
    GameObject* FindDescendantWithTag(std::string_view wanted);
    bool IsChildOf(const GameObject& ancestor) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    static thread_local inline uint64_t hierarchyChanges = 0;
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend bool HasComponentPointer(const GameObject&, const Component*);
    friend void DontDestroyOnLoad(GameObject*);
    GameObject(std::string_view name, Scene* scene);

    void AttachComponent(std::unique_ptr<Component> component, uint32_t callbacks);
    void RefreshActiveInHierarchy(bool parentActive);
    void DetachFromParent();

    std::string name;
    std::string tag = "Untagged";
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyed = false;
    ObjectId id;
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    std::vector<GameObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    Transform xform{*this};
};

/// Marks an object (and its children) or a single component for destruction at frame end.
void Destroy(GameObject* object);
void Destroy(GameObject* object, float delaySeconds);
void Destroy(Component* component);
/// Moves a root object into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);
/// The first active object with this tag in any loaded scene, or null.
GameObject* FindWithTag(std::string_view tag);
/// The first active object with this name among the roots' trees, or null.
GameObject* FindObject(std::string_view name);
/// Shows or hides the object a reference holds; a reference to nothing is skipped.
inline void SetActive(const Ref<GameObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}

// ---- templates ----

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component), ComponentCallbacksOf<T>());
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children) {
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return;
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (auto* child : children) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent) {
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace engine
