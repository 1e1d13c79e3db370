/*
 * Turns skeleton data into one child object per slot and keeps each child's sprite and colour up
 * to date. Build creates the children in data order, so an index means the same slot in the slots
 * vector, in the data and in a skin's attachments. Changes are pushed down to the children:
 * attachment names become sprites in Resolve, and colours reach the renderer through Refresh.
 */
#include "engine/anim/skeleton.h"

#include "engine/anim/sprite_lookup.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {
// A static string, so Attachment can return a reference even for an unknown slot.
const std::string& NoAttachment() {
    static const std::string none;
    return none;
}
}  // namespace

// ---- skeleton ----

void Skeleton::OnCreate() {
    // Data set while the scene was being built has made its slots already.
    if (data && slots.empty()) Build();
}

void Skeleton::SetData(std::shared_ptr<const SkeletonData> d) {
    for (SkeletonSlot* s : slots) {
        s->Object().SetName("");  // so Find no longer sees it before it is swept
        Destroy(&s->Object());
    }
    slots.clear();
    // The skin points into the old data, which the assignment below may free.
    skin = nullptr;
    skinName.clear();
    data = std::move(d);
    if (data) Build();
}

void Skeleton::Build() {
    for (const auto& slotData : data->slots) {
        auto& child = GameObject::Create(slotData.name, &Object());
        // Made here rather than by the slot's creation, which waits while a scene is being
        // built: the sorting set below must reach it.
        child.AddComponent<SpriteRenderer>();
        auto& slot = child.AddComponent<SkeletonSlot>();
        slots.push_back(&slot);
    }
    // Both calls use values kept in the skeleton, so sorting and tint chosen earlier survive a
    // rebuild.
    SetSorting(sortingLayer, sortingOrder);
    SetSlotsToSetupPose();
}

bool Skeleton::SetSkin(std::string_view name) {
    if (!data) return false;
    const SkeletonSkin* found = data->FindSkin(name);
    if (!found) {
        std::string message = "skeleton: " + data->source + ": no skin \"" + std::string(name) + "\"";
        // The message doubles as the key, so another missing skin name still gets its own report.
        log::Once(message, LogLevel::Warning, message);
        return false;
    }
    skin = found;
    skinName = found->name;
    for (const auto& [slot, attachment] : found->attachments) slots[slot]->SetAttachment(attachment);
    return true;
}

void Skeleton::SetSlotsToSetupPose() {
    if (!data) return;
    for (size_t i = 0; i < slots.size(); ++i) {
        const SkeletonSlotData& setup = data->slots[i];
        SkeletonSlot& slot = *slots[i];
        Transform& t = slot.transform();
        t.SetLocalPosition(setup.position);
        t.SetLocalRotation(setup.rotation);
        t.SetLocalScale(setup.scale);
        // Null means the skin does not name the slot. An empty string from the skin still wins
        // over the setup attachment and leaves the slot without one.
        const std::string* fromSkin = skin ? skin->AttachmentFor(static_cast<int>(i)) : nullptr;
        slot.color = setup.color;
        slot.tint = tint;
        // Written directly and followed by Resolve, since SetAttachment would skip the sprite
        // lookup when the name is unchanged.
        slot.attachment = fromSkin ? *fromSkin : setup.attachment;
        slot.Resolve();
        slot.Refresh();
    }
}

void Skeleton::SetColor(Color t) {
    tint = t;
    for (SkeletonSlot* s : slots) s->SetTint(t);
}

SkeletonSlot* Skeleton::Slot(int index) const { return index >= 0 && index < SlotCount() ? slots[index] : nullptr; }

SkeletonSlot* Skeleton::FindSlot(std::string_view name) const {
    int i = data ? data->FindSlot(name) : -1;
    return i >= 0 && i < SlotCount() ? slots[i] : nullptr;
}

const std::string& Skeleton::Attachment(std::string_view slot) const {
    SkeletonSlot* s = FindSlot(slot);
    return s ? s->Attachment() : NoAttachment();
}

void Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    if (SkeletonSlot* s = FindSlot(slot)) s->SetAttachment(attachment);
}

void Skeleton::SetSorting(SortingLayer layer, int baseOrder) {
    sortingLayer = layer;
    sortingOrder = baseOrder;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (auto* r = slots[i]->GetComponent<SpriteRenderer>()) {
            r->sortingLayer = layer;
            r->sortingOrder = baseOrder + static_cast<int>(i);
        }
    }
}

// ---- slot ----

void SkeletonSlot::OnCreate() {
    // Build has already added a renderer by this point; the check avoids a second one.
    if (!GetComponent<SpriteRenderer>()) Object().AddComponent<SpriteRenderer>();
    Refresh();
}

void SkeletonSlot::SetAttachment(std::string_view name) {
    if (name == attachment) return;  // clip tracks set it every frame
    attachment = name;
    Resolve();
}

void SkeletonSlot::Resolve() {
    auto* r = GetComponent<SpriteRenderer>();
    if (!r) return;
    r->sprite = LookUpSprite(attachment);
    // An empty name is how a slot is hidden, so it gives no warning.
    if (!r->sprite && !attachment.empty() && HasSpriteLookup()) {
        // Keyed by sprite name alone, so a sprite missing on several slots is reported only for
        // the first.
        log::Once("skeleton-sprite:" + attachment, LogLevel::Warning,
                  "skeleton: no sprite \"" + attachment + "\" for slot \"" + Object().Name() + "\"");
    }
}

void SkeletonSlot::SetColor(Color c) {
    color = c;
    Refresh();
}

void SkeletonSlot::SetTint(Color t) {
    tint = t;
    Refresh();
}

// Copies own colour times tint into the renderer, so a change to either field shows only after
// this runs.
void SkeletonSlot::Refresh() {
    if (auto* r = GetComponent<SpriteRenderer>()) r->color = DrawColor();
}

}  // namespace engine
