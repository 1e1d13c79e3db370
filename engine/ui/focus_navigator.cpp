/*
 * Moves a keyboard focus among the buttons a touch could reach and draws a ring round the focused
 * one. OnUpdate reads the keys and picks a button from the list that Collect rebuilds for each
 * move; OnLateUpdate then checks that the button can still be reached and fits the ring to it.
 * `showing` says whether the ring is wanted, and `lastCentre` remembers where the focus was, so a
 * replacement can be found there. Candidate centres and directions are in screen pixels, y down,
 * while the ring is placed in its own canvas's units.
 */
#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_touch_receiver.h"
#include "engine/ui/control_locator.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

namespace engine {

namespace {
const Color RING_COLOR{1.0f, 0.84f, 0.2f, 1};
const Color RING_EDGE{0.08f, 0.06f, 0.12f, 1};  // a dark rim: the ring shows on light and dark
constexpr float RING_EDGE_WIDTH = 4;
// Arrow moves prefer controls in line: sideways distance weighs this much more.
constexpr float OFF_AXIS_WEIGHT = 2.5f;
// A control this close to where the lost one was stands in its place (a switch's other half).
constexpr float SAME_PLACE_PIXELS = 60;

// Collect skips canvases that fail this, and with them the ring's own canvas, which is built
// without a receiver.
bool ReceivesTouches(const Canvas& canvas) {
    auto* receiver = canvas.GetComponent<CanvasTouchReceiver>();
    return receiver && receiver->Enabled();
}

Vec2 ScreenCentre(const Button& button, const Canvas& canvas) {
    const auto* rect = button.GetComponent<RectTransform>();
    const Vec3 p = button.Object().transform().Position();
    return canvas.WorldToScreen(rect ? rect->WorldCenter() : Vec2{p.x, p.y});
}

bool AnyTouchBegan() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    }
    return false;
}

// Four strips round the parent's rectangle, reaching `outset` beyond it.
void Frame(GameObject& parent, Color color, float thickness, float outset) {
    // Top, bottom, left, right. The anchors stretch a strip along its edge and the offsets set its
    // depth: outset 10 and thickness 4 put the top strip 6 to 10 units above the edge. The strips
    // overlap at the corners, so a translucent colour would look denser there.
    const struct {
        Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    } sides[] = {
        {{0, 1}, {1, 1}, {-outset, outset - thickness}, {outset, outset}},
        {{0, 0}, {1, 0}, {-outset, -outset}, {outset, thickness - outset}},
        {{0, 0}, {0, 1}, {-outset, -outset}, {thickness - outset, outset}},
        {{1, 0}, {1, 1}, {outset - thickness, -outset}, {outset, outset}},
    };
    for (const auto& side : sides) {
        Image& strip = ui::CreateImage("RingSide", &parent, color);
        strip.SetRaycastTarget(false);
        auto& rect = *strip.GetComponent<RectTransform>();
        rect.SetAnchors(side.anchorMin, side.anchorMax);
        rect.SetOffsetMin(side.offsetMin);
        rect.SetOffsetMax(side.offsetMax);
    }
}
}  // namespace

void FocusNavigator::OnCreate() { BuildRing(); }

void FocusNavigator::BuildRing() {
    // A canvas of its own without a touch receiver: the ring is never in a tap's way.
    GameObject& root = GameObject::Create("FocusRingCanvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = RING_ORDER;
    GameObject& frame = ui::CreateElement("FocusRing", &root);
    // The rim is built first so that the ring draws over it. Its inner side lies at RING_MARGIN -
    // 4 and its outer side at RING_MARGIN + RING_THICKNESS + 4, which leaves 4 units showing on
    // either side of the ring.
    Frame(frame, RING_EDGE, RING_THICKNESS + 2 * RING_EDGE_WIDTH, RING_MARGIN + RING_THICKNESS + RING_EDGE_WIDTH);
    Frame(frame, RING_COLOR, RING_THICKNESS, RING_MARGIN + RING_THICKNESS);
    frame.SetActive(false);
    ringCanvas.Reset(&root);
    ring.Reset(&frame);
}

Button* FocusNavigator::Focused() const { return focused.Get(); }

// Tells what the last PlaceRing did; a change of `showing` in OnUpdate appears here only after the
// late update.
bool FocusNavigator::RingShown() const { return ring.Get() && ring.Get()->ActiveSelf(); }

bool FocusNavigator::Reachable(const Button& button, Vec2 centre) {
    EventSystem::RaycastAll(centre, hits);
    // Only the top-most hit counts. A hit on a label inside the button still leads to it through
    // LiveButtonOf, while a popup over the centre makes it unreachable.
    return !hits.empty() && LiveButtonOf(*hits.front().gameObject) == &button;
}

void FocusNavigator::Collect() {
    candidates.clear();
    for (Canvas* canvas : Canvas::Sorted()) {
        if (!ReceivesTouches(*canvas)) continue;
        for (const auto& entry : canvas->DrawOrder()) {
            if (entry.alpha * entry.graphic->Alpha() <= INVISIBLE_ALPHA) continue;
            Button* button = LiveButtonOf(entry.graphic->Object());
            if (!button || !button->IsInteractable()) continue;
            // A button with several graphics, such as a background and a label, must be listed
            // once, or Step would stop on it twice.
            if (std::any_of(candidates.begin(), candidates.end(),
                            [&](const Candidate& c) { return c.button == button; }))
                continue;
            const Vec2 centre = ScreenCentre(*button, *canvas);
            if (Reachable(*button, centre)) candidates.push_back({button, centre});
        }
    }
    // Reading order: rows from the top, then left to right.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (std::fabs(a.centre.y - b.centre.y) > 1) return a.centre.y < b.centre.y;
        return a.centre.x < b.centre.x;
    });
}

// Passing null clears the focus but keeps `lastCentre`, which later searches start from. The
// centre is looked up in `candidates`, so Collect has to run before a button is focused.
void FocusNavigator::Focus(Button* button) {
    if (auto* old = focused.Get(); old && old != button) old->SetHighlighted(false);
    focused.Reset(button);
    if (!button) return;
    for (const Candidate& c : candidates) {
        if (c.button == button) lastCentre = c.centre;
    }
    trace::Emit("focus", {{"control", button->Object().Name()}});
}

void FocusNavigator::FocusNearestToLast(bool orFirst) {
    // With no place to start from, `orFirst` decides between the first control and no focus at
    // all.
    if (!lastCentre) return orFirst ? Step(1) : Focus(nullptr);
    Collect();
    Button* nearest = nullptr;
    float best = 0;
    for (const Candidate& c : candidates) {
        // Squared distances are compared, so the limit is 60 * 60 = 3600: a control 30 across and
        // 40 down scores 2500 and is taken, one 50 and 50 away scores 5000 and is not.
        const float d = (c.centre - *lastCentre).SqrLength();
        if (!nearest || d < best) {
            nearest = c.button;
            best = d;
        }
    }
    // Far from where it was, this is another screen: it starts from its first control.
    if (!nearest || best > SAME_PLACE_PIXELS * SAME_PLACE_PIXELS) return orFirst ? Step(1) : Focus(nullptr);
    Focus(nearest);
}

void FocusNavigator::Step(int direction) {
    Collect();
    if (candidates.empty()) return Focus(nullptr);
    auto at = std::find_if(candidates.begin(), candidates.end(),
                           [&](const Candidate& c) { return c.button == focused.Get(); });
    const int count = static_cast<int>(candidates.size());
    // With nothing focused, a forward step starts at the first control and a backward one at the
    // last. Otherwise the index wraps; adding `count` keeps the remainder from going negative: of
    // 5 controls, stepping back from 0 gives (0 - 1 + 5) % 5 = 4.
    int index = at == candidates.end() ? (direction > 0 ? 0 : count - 1)
                                       : (static_cast<int>(at - candidates.begin()) + direction + count) % count;
    Focus(candidates[static_cast<size_t>(index)].button);
}

// `direction` must have unit length, so that `along` and `across` are in pixels. When nothing lies
// that way, the focus stays where it is.
void FocusNavigator::MoveTowards(Vec2 direction) {
    Collect();
    auto from = std::find_if(candidates.begin(), candidates.end(),
                             [&](const Candidate& c) { return c.button == focused.Get(); });
    if (from == candidates.end()) return Step(1);
    Button* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : candidates) {
        const Vec2 d = c.centre - from->centre;
        const float along = Vec2::Dot(d, direction);
        // Drops controls behind or level with the focused one, and the focused one itself, whose
        // distance is 0.
        if (along <= 1) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // The lowest score wins. Going right, a control 100 ahead in line scores 100, while one 60
        // ahead and 40 below scores 60 + 2.5 * 40 = 160 and loses although it is nearer.
        const float score = along + OFF_AXIS_WEIGHT * across;
        if (!best || score < bestScore) {
            best = c.button;
            bestScore = score;
        }
    }
    if (best) Focus(best);
}

bool FocusNavigator::Suspended() const {
    // With the UI input switched off (a tutorial waiting for the play field) no control may
    // be reached by keys either.
    return !EventSystem::Current() || (suspended && suspended());
}

void FocusNavigator::OnUpdate() {
    if (Suspended()) {
        // Only the wish to show is dropped; PlaceRing then hides the ring and the highlight, and
        // the focus itself is kept.
        showing = false;
        return;
    }
    if (AnyTouchBegan()) showing = false;  // a pointer user: no ring in the way
    const bool tab = Input::GetKeyDown(Key::Tab), tabBack = Input::GetKeyDown(Key::TabBack);
    // Screen pixels grow downwards.
    const Vec2 arrow{(Input::GetKeyDown(Key::Right) ? 1.0f : 0.0f) - (Input::GetKeyDown(Key::Left) ? 1.0f : 0.0f),
                     (Input::GetKeyDown(Key::Down) ? 1.0f : 0.0f) - (Input::GetKeyDown(Key::Up) ? 1.0f : 0.0f)};
    const bool enter = Input::GetKeyDown(Key::Enter);
    if (!tab && !tabBack && arrow == Vec2{} && !enter) return;
    Button* current = focused.Get();
    const bool usable = current && current->IsActiveAndEnabled() && current->IsInteractable();
    // Enter presses only a control the ring is showing; with the ring hidden it falls through and
    // brings the ring up, as any other key does.
    if (enter && showing && usable) {
        trace::Emit("focus", {{"press", current->Object().Name()}});
        // The press can run code that removes the button, so its name is traced beforehand and
        // nothing touches it afterwards.
        current->Press();
        return;
    }
    // The first key only shows where the focus is; the ones after move it.
    if (!showing || !usable) {
        showing = true;
        if (usable) {
            Collect();
            const bool stillThere = std::any_of(candidates.begin(), candidates.end(),
                                                [&](const Candidate& c) { return c.button == current; });
            // The ring comes back on the same control, and this key moves nothing.
            if (stillThere) return;
        }
        focused.Reset(nullptr);
        // `lastCentre` outlives the lost focus, so the search begins there before falling back to
        // the first control.
        return FocusNearestToLast(true);
    }
    if (tab || tabBack) return Step(tab ? 1 : -1);
    // Two arrows held down together give a diagonal, scaled to unit length as MoveTowards needs.
    if (arrow != Vec2{}) MoveTowards(arrow.Normalized());
}

void FocusNavigator::OnLateUpdate() { PlaceRing(); }

void FocusNavigator::PlaceRing() {
    GameObject* frame = ring.Get();
    GameObject* root = ringCanvas.Get();
    if (!frame || !root) return;
    const bool wanted = showing && !Suspended();
    // Reads `focused` anew on each call, so the second call below judges the replacement and not
    // the lost control.
    auto placeable = [this] {
        Button* b = focused.Get();
        const Canvas* c = b && b->IsActiveAndEnabled() ? b->Object().GetComponentInParent<Canvas>() : nullptr;
        return c && b->GetComponent<RectTransform>() && Reachable(*b, ScreenCentre(*b, *c));
    };
    // Gone or covered: a control in its very place takes over (a switch's other half);
    // otherwise the next key finds a new one.
    bool show = wanted && focused.Get() && placeable();
    if (wanted && focused.Get() && !show) {
        FocusNearestToLast(false);
        show = focused.Get() && placeable();
    }
    frame->SetActive(show);
    // The focused control looks highlighted only while the ring shows it.
    if (auto* b = focused.Get()) b->SetHighlighted(show);
    if (!show) return;
    Button* button = focused.Get();
    const Canvas* buttonCanvas = button->Object().GetComponentInParent<Canvas>();
    const auto* rect = button->GetComponent<RectTransform>();
    Vec2 corners[4];
    rect->GetWorldCorners(corners);
    const Canvas& canvas = *root->GetComponent<Canvas>();
    const Transform& space = root->transform();
    // The two canvases may differ in scale and camera, so opposite corners travel through screen
    // pixels into the ring canvas's world and then its local units. At a ring canvas scale of 2, a
    // button 200 pixels wide gets a ring frame 100 units wide.
    const Vec2 low = space.InverseTransformPoint(canvas.ScreenToWorld(buttonCanvas->WorldToScreen(corners[0])));
    const Vec2 high = space.InverseTransformPoint(canvas.ScreenToWorld(buttonCanvas->WorldToScreen(corners[2])));
    auto& ringRect = *frame->GetComponent<RectTransform>();
    ringRect.SetAnchoredPosition({(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f});
    ringRect.SetSizeDelta({std::fabs(high.x - low.x), std::fabs(high.y - low.y)});
}

// Clears the ring and highlight directly instead of waiting for PlaceRing. The focus is kept, so a
// key pressed after enabling can show it again.
void FocusNavigator::OnDisable() {
    showing = false;
    if (auto* frame = ring.Get()) frame->SetActive(false);
    if (auto* b = focused.Get()) b->SetHighlighted(false);
}

}  // namespace engine
