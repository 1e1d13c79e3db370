#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/core/component.h"
#include "engine/render/renderable.h"

namespace engine {

class SkeletonSlot;

/// A skeleton on its object: one child object per slot (named as the slot, in draw order),
/// each showing its attachment through a SpriteRenderer. Skins swap attachments; the tint
/// colour multiplies every slot's own colour.
class Skeleton : public Component {
public:
    Skeleton() = default;
    explicit Skeleton(std::shared_ptr<const SkeletonData> d) : data(std::move(d)) {}

    /// Rebuilds the slot objects in the setup pose with no skin.
    void SetData(std::shared_ptr<const SkeletonData> d);
    const SkeletonData* Data() const { return data.get(); }

    /// Shows the skin's attachments on the slots it names; others keep theirs. An unknown
    /// name is reported once and changes nothing (false).
    bool SetSkin(std::string_view name);
    const std::string& SkinName() const { return skinName; }
    /// Slots back to their setup transform, colour and attachment (the skin's, if it has one).
    void SetSlotsToSetupPose();

    void SetColor(Color tint);
    Color GetColor() const { return tint; }

    int SlotCount() const { return static_cast<int>(slots.size()); }
    SkeletonSlot* Slot(int index) const;
    SkeletonSlot* FindSlot(std::string_view name) const;
    /// The sprite name a slot shows; empty for none or an unknown slot.
    const std::string& Attachment(std::string_view slot) const;
    /// Shows another attachment on one slot (empty hides it).
    void SetAttachment(std::string_view slot, std::string_view attachment);
    /// Draw layer of every slot; slot i gets sorting order `baseOrder` + i.
    void SetSorting(SortingLayer layer, int baseOrder);

    void OnCreate() override;

private:
    void Build();

    std::shared_ptr<const SkeletonData> data;
    std::vector<SkeletonSlot*> slots;
    const SkeletonSkin* skin = nullptr;
    std::string skinName;
    Color tint = Color::White();
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
};

/// One slot of a skeleton, on the slot's child object.
class SkeletonSlot : public Component {
public:
    const std::string& Attachment() const { return attachment; }
    void SetAttachment(std::string_view name);
    /// The slot's own colour, before the skeleton's tint.
    Color GetColor() const { return color; }
    void SetColor(Color c);
    /// What is drawn: own colour times the skeleton's tint.
    Color DrawColor() const { return color * tint; }

    void OnCreate() override;

private:
    friend class Skeleton;
    void SetTint(Color t);
    void Refresh();
    void Resolve();

    std::string attachment;
    Color color = Color::White();
    Color tint = Color::White();
};

}  // namespace engine
