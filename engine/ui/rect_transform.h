#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// A UI element's rectangle relative to its parent's: anchors (fractions of the parent
/// rectangle), a pivot (fraction of its own), the pivot's offset from the anchors and the
/// size beyond the anchors' span. Rotation and scale come from the object's transform;
/// the layout writes the pivot's place into the transform's local position.
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    Vec2 Pivot() const { return pivot; }
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchor(Vec2 both) { SetAnchors(both, both); }
    void SetPivot(Vec2 p);
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 s);
    /// Stretches over the whole parent rectangle (anchors 0..1, no offsets).
    void StretchToParent();

    /// Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 OffsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    Vec2 OffsetMax() const { return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)}; }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    /// The rectangle in its own local space; the pivot is the origin.
    Rect LocalRect() const;
    Vec2 Size() const;
    /// World-space corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec2 out[4]) const;
    bool ContainsWorldPoint(Vec2 world) const;
    Vec2 WorldCenter() const;

    /// Recomputes this element's place from its parent's rectangle. Setters run it for their
    /// own element at once; the canvas runs it over its tree whenever any rectangle changed.
    void ApplyLayout() { ApplyLayout(ParentRect()); }
    /// The same, with the parent's rectangle already known; returns this element's own.
    Rect ApplyLayout(const Rect& parentRect);
    /// The canvas sets its own root's place and size; layout leaves a driven root alone.
    void SetDrivenByCanvas(bool driven) { drivenByCanvas = driven; }

    /// An element whose place follows the reading order (a row's icon and its text, a grid of
    /// days, a pair of answers) is mirrored across its parent while the language reads right
    /// to left: anchors, pivot and offset as set are for left-to-right reading.
    void SetFollowsReadingDirection(bool follows);
    bool FollowsReadingDirection() const { return followsReadingDirection; }
    /// True when this element is laid out mirrored now.
    bool IsMirrored() const;

    void OnCreate() override {
        MarkChanged();
        ApplyLayout();
    }

private:
    Rect ParentRect() const;
    /// This element's rectangle in its own space, inside the given parent rectangle.
    Rect RectWithin(const Rect& parentRect) const;
    /// Setters write through here: only a value that differs counts as a change, so an
    /// element set to where it already is every frame costs no canvas a new layout.
    void Assign(Vec2& field, Vec2 value) {
        if (field == value) return;
        field = value;
        MarkChanged();
    }
    /// Tells each canvas whose tree holds this element (the nearest and those around it, whose
    /// walks pass through it) to lay its tree out again; other canvases are left alone.
    void MarkChanged();

    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    bool drivenByCanvas = false;
    bool followsReadingDirection = false;
};

}  // namespace engine
