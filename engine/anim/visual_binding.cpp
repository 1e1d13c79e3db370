/*
 * Gives animation code the functions that read and write the colour, and sometimes the picture, of
 * whatever component draws an object. The list starts with built-in bindings and grows by
 * registration. A lookup walks it from the end and hands back the first binding whose `find`
 * yields a component, together with that component. The caller then passes the component to the
 * same binding's other functions, which cast it without a check.
 */
#include "engine/anim/visual_binding.h"

#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/anim/sprite_lookup.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

void AddBuiltIns(std::vector<VisualBinding>& all) {
    // The pointer holds only until the next add, which may move the whole vector, so each block
    // below fetches its own.
    auto add = [&all] {
        auto& b = all.emplace_back();
        return &b;
    };
    // Tried last to first: the more specific types come later.
    {
        VisualBinding* b = add();
        b->find = [](GameObject& o) -> Component* { return o.GetComponent<CanvasGroup>(); };
        b->getColor = [](Component& c) { return Color::White().WithAlpha(static_cast<CanvasGroup&>(c).alpha); };
        // A group has no colour of its own: writing (1, 0, 0, 0.5) keeps 0.5 and drops the red,
        // and reading it back gives white at 0.5.
        b->setColor = [](Component& c, Color v) { static_cast<CanvasGroup&>(c).alpha = v.a; };
    }
    {
        VisualBinding* b = add();
        b->find = [](GameObject& o) -> Component* { return o.GetComponent<Graphic>(); };
        b->getColor = [](Component& c) { return static_cast<Graphic&>(c).GetColor(); };
        b->setColor = [](Component& c, Color v) { static_cast<Graphic&>(c).SetColor(v); };
    }
    {
        VisualBinding* b = add();
        b->find = [](GameObject& o) -> Component* { return o.GetComponent<SpriteRenderer>(); };
        b->getColor = [](Component& c) { return static_cast<SpriteRenderer&>(c).color; };
        b->setColor = [](Component& c, Color v) { static_cast<SpriteRenderer&>(c).color = v; };
        b->setSprite = [](Component& c, std::string_view name) {
            auto& r = static_cast<SpriteRenderer&>(c);
            // A clip that names the same sprite again costs one comparison and no lookup.
            if (!r.sprite || r.sprite->name != name) r.sprite = LookUpSprite(name);
        };
    }
    {
        VisualBinding* b = add();
        b->find = [](GameObject& o) -> Component* { return o.GetComponent<SkeletonSlot>(); };
        b->getColor = [](Component& c) { return static_cast<SkeletonSlot&>(c).GetColor(); };
        b->setColor = [](Component& c, Color v) { static_cast<SkeletonSlot&>(c).SetColor(v); };
        b->setSprite = [](Component& c, std::string_view name) { static_cast<SkeletonSlot&>(c).SetAttachment(name); };
    }
    {
        // `setSprite` stays empty here, so callers must test it before calling.
        VisualBinding* b = add();
        b->find = [](GameObject& o) -> Component* { return o.GetComponent<Skeleton>(); };
        b->getColor = [](Component& c) { return static_cast<Skeleton&>(c).GetColor(); };
        b->setColor = [](Component& c, Color v) { static_cast<Skeleton&>(c).SetColor(v); };
    }
}

std::vector<VisualBinding>& Bindings() {
    // Built on the first call, so a registration made during static initialisation still lands
    // behind the built-ins.
    static std::vector<VisualBinding> bindings = [] {
        std::vector<VisualBinding> all;
        AddBuiltIns(all);
        return all;
    }();
    return bindings;
}

}  // namespace

void RegisterVisualBinding(VisualBinding binding) { Bindings().push_back(std::move(binding)); }

const VisualBinding* FindVisualBinding(GameObject& object, Component*& component) {
    auto& all = Bindings();
    for (size_t i = all.size(); i-- > 0;) {
        if (Component* c = all[i].find(object)) {
            component = c;
            // Points into the vector: a later registration may move the bindings, so don't keep it
            // across one.
            return &all[i];
        }
    }
    component = nullptr;
    return nullptr;
}

}  // namespace engine
