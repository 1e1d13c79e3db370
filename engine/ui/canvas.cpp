#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_render_pass.h"

namespace engine {

namespace {
// Live canvases; each adds itself when enabled and leaves when disabled.
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> live;
    return live;
}
uint64_t g_enableSerial = 0;
uint64_t NextSerial() { return ++g_enableSerial; }
}  // namespace

void Canvas::OnCreate() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) rect = &Object().AddComponent<RectTransform>();
    rect->SetDrivenByCanvas(true);
    UpdateLayout();
}

void Canvas::OnEnable() {
    enableSerial = NextSerial();
    LiveCanvases().push_back(this);
    EnsureUiRenderPass();
    UpdateLayout();
}

void Canvas::OnDisable() { std::erase(LiveCanvases(), this); }

const std::vector<Canvas*>& Canvas::Sorted() {
    static std::vector<Canvas*> sorted;  // reused: drawing and ray-casts run every frame
    sorted = LiveCanvases();
    std::stable_sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
        bool aOverlay = a->renderMode == CanvasRenderMode::ScreenOverlay;
        bool bOverlay = b->renderMode == CanvasRenderMode::ScreenOverlay;
        if (aOverlay != bOverlay) return bOverlay;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial < b->enableSerial;
    });
    return sorted;
}

void Canvas::SetWorldCamera(Camera* camera) {
    renderMode = CanvasRenderMode::Camera;
    Ref<Camera> ref(camera);
    cameraView = [ref] {
        Camera* c = ref.Get();
        if (!c) return CanvasCameraView{};
        return CanvasCameraView{c->transform().Position().XY(), c->orthographicSize};
    };
}

float Canvas::ScaleFactor() const { return ScaleFactorOn(ScreenPixels()); }

float Canvas::ScaleFactorOn(Vec2 screen) const {
    float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
    switch (scaleMode) {
        case CanvasScaleMode::ConstantPixelSize: return std::max(1e-3f, constantScale);
        case CanvasScaleMode::Expand: return std::min(screen.x / rw, screen.y / rh);
        case CanvasScaleMode::MatchWidthOrHeight: {
            // Blending in log space keeps a 2x wider and a 2x taller screen symmetric.
            float lw = std::log2(screen.x / rw), lh = std::log2(screen.y / rh);
            return std::exp2(mathf::Lerp(lw, lh, mathf::Clamp01(matchWidthOrHeight)));
        }
    }
    return 1;
}

Vec2 Canvas::Size() const { return ScreenPixels() / ScaleFactor(); }

SafeAreaInsets Canvas::SafeAreaInUnits() const {
    SafeAreaInsets px = DeviceScreen::Metrics().safeArea;
    float s = ScaleFactor();
    return {px.left / s, px.top / s, px.right / s, px.bottom / s};
}

float Canvas::WorldPerPixel() const {
    if (renderMode != CanvasRenderMode::Camera || !cameraView) return 1;
    return WorldPerPixelOn(ScreenPixels(), cameraView());
}

float Canvas::WorldPerPixelOn(Vec2 screen, const CanvasCameraView& view) const {
    return 2 * view.orthographicHalfHeight / screen.y;
}

Affine Canvas::WorldToScreenMatrix() const { return WorldToScreenMatrixOn(ScreenPixels()); }

Affine Canvas::WorldToScreenMatrixOn(Vec2 screen) const {
    if (renderMode == CanvasRenderMode::Camera && cameraView) {
        CanvasCameraView view = cameraView();
        float ppw = 1 / WorldPerPixelOn(screen, view);
        // Pixels from the camera's centre, y flipped to the screen's downward axis.
        return {ppw, 0, 0, -ppw, screen.x * 0.5f - view.position.x * ppw, screen.y * 0.5f + view.position.y * ppw};
    }
    return {1, 0, 0, -1, 0, screen.y};
}

Vec2 Canvas::WorldToScreen(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }
Vec2 Canvas::ScreenToWorld(Vec2 screenPixels) const { return WorldToScreenMatrix().Inverse().Apply(screenPixels); }

namespace {
// Inactive elements are placed too, so they are current the moment they are shown. Each
// element passes its own rectangle down, so the tree is placed in one walk.
void LayoutTree(GameObject& object, const Rect& parentRect) {
    auto* rect = object.GetComponent<RectTransform>();
    Rect own = rect ? rect->ApplyLayout(parentRect) : Rect{};
    for (GameObject* child : object.Children()) LayoutTree(*child, own);
}
}  // namespace

uint64_t Canvas::RectChanges() const { return rectChanges + Localization::Instance().Revision(); }

void Canvas::UpdateLayout() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // The root is sized to the screen. Its setters count only real changes, since a changed
    // rectangle makes this canvas (and any around it) lay its tree out again.
    rect->SetAnchor({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    Vec2 screen = ScreenPixels();
    float scaleFactor = ScaleFactorOn(screen);
    rect->SetSizeDelta(screen / scaleFactor);
    // The root maps canvas units onto the world: pixels for an overlay, the camera's view
    // for a camera canvas, so the canvas always covers the whole screen.
    Affine toScreen = WorldToScreenMatrixOn(screen);
    Vec2 centreWorld = toScreen.Inverse().Apply(screen * 0.5f);
    float worldPerPixel =
        renderMode == CanvasRenderMode::Camera && cameraView ? WorldPerPixelOn(screen, cameraView()) : 1;
    float unitsToWorld = scaleFactor * worldPerPixel;
    // Compared in world space: a parented canvas's world-to-local round trip need not give
    // back the exact local values, and a write would mark the canvas as moved.
    Vec3 place{centreWorld, transform().Position().z};
    if (transform().Position() != place) transform().SetPosition(place);
    if (transform().Rotation() != 0) transform().SetRotation(0);
    GameObject* parent = Object().Parent();
    Vec2 parentScale = parent ? parent->transform().LossyScale() : Vec2{1, 1};
    Vec3 scale{unitsToWorld / parentScale.x, unitsToWorld / parentScale.y, 1};
    transform().SetLocalScale(scale);

    // A tree is placed again only when one of its rectangles or the hierarchy changed since.
    LayoutStamp stamp{RectChanges(), GameObject::HierarchyChanges()};
    if (stamp != laidOut) {
        laidOut = stamp;
        Rect root = rect->LocalRect();
        for (GameObject* child : Object().Children()) LayoutTree(*child, root);
    }
    drawOrderStale = true;
}

const std::vector<Canvas::Entry>& Canvas::DrawOrder() const {
    // A list gathered in an earlier frame may name graphics destroyed since (the drawing of
    // the last frame gathers, its end sweeps, the next frame's touches ask again).
    const int64_t frame = Time::FrameCount();
    if (drawOrderStale || gatheredFrame != frame) {
        drawOrderStale = false;
        gatheredFrame = frame;
        drawOrder.clear();
        for (GameObject* child : Object().Children()) Collect(*child, 1, true);
    }
    return drawOrder;
}

void Canvas::Collect(GameObject& object, float alpha, bool blocks) const {
    if (!object.ActiveInHierarchy()) return;
    // A canvas inside the tree draws and takes touches on its own, in its own order.
    if (auto* inner = object.GetComponent<Canvas>(); inner && inner != this && inner->Enabled()) return;
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        if (group->ignoreParentGroups) {
            alpha = 1;
            blocks = true;
        }
        alpha *= group->alpha;
        blocks = blocks && group->blocksRaycasts;
    }
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->Enabled()) drawOrder.push_back({graphic, alpha, blocks});
    }
    for (GameObject* child : object.Children()) Collect(*child, alpha, blocks);
}

void Canvas::Draw(UiDrawList& list) const {
    Affine toScreen = WorldToScreenMatrix();
    for (const Entry& e : DrawOrder()) {
        Color c = e.graphic->GetColor() * e.graphic->Tint();
        c.a *= e.alpha;
        if (c.a <= 0.001f) continue;
        list.Begin(e.graphic->MainTexture(), e.graphic->MainRegion());
        e.graphic->Populate(list, c);
        list.Finish(toScreen * e.graphic->transform().LocalToWorld());
    }
}

}  // namespace engine
