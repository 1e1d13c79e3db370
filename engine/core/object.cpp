/*
 * Builds, rearranges and searches the tree of game objects. An object is listed in its parent's
 * children or, without a parent, in its scene's roots, and the code that moves it updates the list
 * together with the pointers. The combined active flag is cached on each object and pushed down
 * the tree when a flag or a parent changes. Destruction is only requested here; the engine carries
 * it out.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"

namespace engine {

GameObject::GameObject(std::string_view n, Scene* s) : name(n), scene(s) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string_view name, GameObject* parent) {
    Engine& engine = Engine::Current();
    // A child joins its parent's scene, even when another scene is the active one.
    Scene* scene = parent ? parent->scene : &engine.Scenes().ActiveScene();
    auto* object = new GameObject(name, scene);
    object->id = engine.Register(object);
    if (parent) {
        object->parent = parent;
        parent->children.push_back(object);
        // The flag starts out true, so under an inactive parent it must be copied. No component
        // exists yet that would need to be told.
        object->activeInHierarchy = parent->activeInHierarchy;
    } else {
        scene->roots.push_back(object);
    }
    return *object;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, uint32_t callbackMask) {
    Component* c = component.get();
    // Owner, callback mask and list entry are all in place before the engine hears of the
    // component. The raw pointer stays valid because moving the unique_ptr does not move the
    // component.
    c->owner = this;
    c->callbacks = callbackMask;
    components.push_back(std::move(component));
    Engine::Current().ComponentAttached(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    RefreshActiveInHierarchy(parent ? parent->activeInHierarchy : true);
}

// Recomputes the cached flag and stops when it is unchanged, since the children's flags depend on
// it alone. Switching on an object under an inactive parent changes activeSelf but still gives
// false here, so nothing below is visited.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf;
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    Engine& engine = Engine::Current();
    // While a template is being built only the flags change; no component is switched live or off.
    if (!engine.Building()) {
        for (auto& c : components) {
            if (c->created && c->enabled && !c->destroyed) engine.SetLive(c.get(), now, !now);
        }
    }
    // Children may be removed by callbacks; index access keeps the walk safe.
    for (size_t i = 0; i < children.size(); ++i) children[i]->RefreshActiveInHierarchy(now);
}

// Leaves the object in no list, with its scene pointer unchanged; SetParent must add it to a new
// list straight afterwards.
void GameObject::DetachFromParent() {
    auto& siblings = parent ? parent->children : scene->roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // A cycle would make the walks up the parent chain and down the children endless.
    MH_ASSERT(newParent != this && !(newParent && newParent->IsChildOf(*this)));
    // World values depend on the parent chain, so they are read before the object is detached.
    Vec3 worldPos = xform.Position();
    float worldRot = xform.Rotation();
    Vec2 worldScale = xform.LossyScale();
    DetachFromParent();
    if (newParent) {
        parent = newParent;
        scene = newParent->scene;
        newParent->children.push_back(this);
    } else {
        scene->roots.push_back(this);
    }
    xform.NoteReparented();
    ++hierarchyChanges;
    if (worldPositionStays) {
        xform.SetPosition(worldPos);
        xform.SetRotation(worldRot);
        // Local scale is world scale divided by the parent's: world 6 under a parent of 2 gives
        // local 3. A parent scale of 0 cannot be divided by, so the world value is used as it is.
        // The local z scale is kept.
        Vec2 parentScale = newParent ? newParent->transform().LossyScale() : Vec2{1, 1};
        float sx = parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x;
        float sy = parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y;
        xform.SetLocalScale({sx, sy, xform.LocalScale().z});
    }
    // Runs last, so components that are switched on or off find the object already in its new
    // place. A root counts as having an active parent.
    RefreshActiveInHierarchy(newParent ? newParent->activeInHierarchy : true);
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

// An object missing from its list gives the list's size, not -1.
int GameObject::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : scene->roots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent ? parent->children : scene->roots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // Clamped after the removal, so the end position is the new size: among 4 siblings,
    // SetAsLastSibling's huge index becomes 3.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

namespace {
/// The first live object of `node`'s tree that `matches`, depth first, `node` included.
template <class Matches>
GameObject* FirstInTree(GameObject& node, const Matches& matches) {
    // A destroyed match is passed over, but its children are still searched.
    if (matches(node) && !node.IsDestroyed()) return &node;
    for (GameObject* child : node.Children()) {
        if (GameObject* hit = FirstInTree(*child, matches)) return hit;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::FindDescendant(std::string_view wanted) {
    return FirstInTree(*this, [wanted](const GameObject& o) { return o.Name() == wanted; });
}

GameObject* GameObject::FindDescendantWithTag(std::string_view wanted) {
    return FirstInTree(*this, [wanted](const GameObject& o) { return o.CompareTag(wanted); });
}

// Walks one path part per level: "a/b" looks for child "a", then for "b" below it. The first live
// child of a name is taken without backtracking, so if two children are called "a" and only the
// second has a "b", the result is null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* child : node->children) {
            if (child->name == part && !child->destroyed) {
                next = child;
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null rather than the object itself.
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent; p; p = p->parent) {
        if (p == &ancestor) return true;
    }
    return false;
}

// The pointer passed in may be stale, so it is only compared; the destroyed flag is read through
// the list's own entry.
bool HasComponentPointer(const GameObject& object, const Component* component) {
    for (const auto& c : object.components) {
        if (c.get() == component) return !c->destroyed;
    }
    return false;
}

GameObject* ResolveObject(ObjectId id) { return Engine::HasCurrent() ? Engine::Current().Resolve(id) : nullptr; }

void Destroy(GameObject* object) {
    if (object) Engine::Current().MarkForDestroy(object);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object) Engine::Current().DestroyAfter(object, delaySeconds);
}

void Destroy(Component* component) {
    if (component) Engine::Current().MarkForDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->Parent()) object = object->Parent();
    Scene& persistent = Engine::Current().Scenes().Persistent();
    if (object->GetScene() == &persistent) return;
    auto& roots = object->scene->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
    persistent.roots.push_back(object);
    // Each object stores its own scene pointer, so the whole tree has to be updated, not just the
    // root.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene = &persistent;
        stack.insert(stack.end(), o->Children().begin(), o->Children().end());
    }
}

namespace {
template <class Pred>
GameObject* FindActive(GameObject* root, Pred& pred) {
    // An inactive or destroyed object hides its whole subtree from the search.
    if (!root->ActiveInHierarchy() || root->IsDestroyed()) return nullptr;
    if (pred(*root)) return root;
    for (auto* child : root->Children()) {
        if (auto* found = FindActive(child, pred)) return found;
    }
    return nullptr;
}

template <class Pred>
GameObject* FindInScenes(Pred pred) {
    GameObject* found = nullptr;
    Engine::Current().Scenes().ForEachScene([&](Scene& scene) {
        for (auto* root : scene.Roots()) {
            // This return leaves only the callback for one scene. The check keeps later scenes
            // from overwriting the first hit.
            if (found) return;
            found = FindActive(root, pred);
        }
    });
    return found;
}
}  // namespace

GameObject* FindWithTag(std::string_view tag) {
    return FindInScenes([tag](const GameObject& o) { return o.CompareTag(tag); });
}

GameObject* FindObject(std::string_view name) {
    return FindInScenes([name](const GameObject& o) { return o.Name() == name; });
}

GameObject& Instantiate(const Template& source, GameObject* parent) {
    Engine& engine = Engine::Current();
    // The build bracket opens before the root is created and closes after the template has filled
    // it, so the whole tree is assembled in building mode.
    engine.BeginBuild();
    GameObject& root = GameObject::Create(source.name, parent);
    if (source.build) source.build(root);
    engine.EndBuild();
    return root;
}

}  // namespace engine
