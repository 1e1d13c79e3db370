#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/device_screen.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;
class UiDrawList;

enum class CanvasRenderMode {
    ScreenOverlay,  // drawn over every camera; its world units are screen pixels, y up
    Camera,         // laid into a camera's view; its elements have world positions there
};

enum class CanvasScaleMode {
    ConstantPixelSize,   // one canvas unit = `constantScale` pixels
    MatchWidthOrHeight,  // blends between fitting the width (0) and the height (1)
    Expand,              // the whole reference rectangle always fits; extra room on one axis
};

/// What a camera canvas needs of its camera: where it looks and how much world it shows.
struct CanvasCameraView {
    Vec2 position;
    float orthographicHalfHeight = 5;
};

/// The root of a UI tree, laid out for a reference screen (1080x1920 by default) and scaled
/// to the device screen. Draws and ray-casts its graphics in sibling order (later on top).
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenOverlay;
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float constantScale = 1;
    /// Among canvases of one render mode, higher orders draw later and catch touches first.
    int sortingOrder = 0;

    /// The camera of a Camera canvas (without one it sits like an overlay).
    void SetCamera(std::function<CanvasCameraView()> view) { cameraView = std::move(view); }
    bool HasCamera() const { return static_cast<bool>(cameraView); }
    /// A Camera canvas in the view of this camera (until the camera goes away).
    void SetWorldCamera(Camera* camera);

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas rectangle's size in canvas units.
    Vec2 Size() const;
    /// The device's safe-area insets in canvas units.
    SafeAreaInsets SafeAreaInUnits() const;

    /// Sizes the root to the screen and places every element of the tree.
    void UpdateLayout();
    Vec2 ScreenToWorld(Vec2 screenPixels) const;
    Vec2 WorldToScreen(Vec2 world) const;
    /// The world-to-screen map of the canvas's elements.
    Affine WorldToScreenMatrix() const;

    /// A graphic the canvas draws this frame, with what its groups make of it.
    struct Entry {
        Graphic* graphic;
        float alpha;
        bool blocksRaycasts;
    };
    /// Graphics back to front, gathered at the first call of a frame and after each
    /// UpdateLayout (drawing and touches ask for them; a frame with neither gathers nothing).
    const std::vector<Entry>& DrawOrder() const;
    void Draw(UiDrawList& list) const;

    /// Live canvases, in the order they are drawn (camera canvases first, then by order).
    /// The list is reused by the next call; copy it to keep it.
    static const std::vector<Canvas*>& Sorted();

    /// Grows whenever a rectangle value that the places in this canvas's tree depend on
    /// changes (nested canvases' trees included), or the language does (mirrored elements
    /// move then): the tree is laid out again only then. A move of an anchored position alone
    /// does not count, since children sit in their parent's own space and its setter places
    /// the element itself at once.
    uint64_t RectChanges() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override { UpdateLayout(); }

private:
    friend class RectTransform;
    void RectChanged() { ++rectChanges; }
    void Collect(GameObject& object, float alpha, bool blocks) const;
    Vec2 ScreenPixels() const { return DeviceScreen::Pixels(); }
    float WorldPerPixel() const;
    // The same, for a screen already asked for: a layout asks for it once, not at every step.
    float ScaleFactorOn(Vec2 screen) const;
    float WorldPerPixelOn(Vec2 screen, const CanvasCameraView& view) const;
    Affine WorldToScreenMatrixOn(Vec2 screen) const;

    std::function<CanvasCameraView()> cameraView;
    mutable std::vector<Entry> drawOrder;
    mutable bool drawOrderStale = true;
    mutable int64_t gatheredFrame = -1;
    uint64_t enableSerial = 0;
    uint64_t rectChanges = 0;
    // The rectangle and hierarchy change counts the tree was last placed at.
    struct LayoutStamp {
        uint64_t rects = ~uint64_t{0}, hierarchy = 0;
        bool operator==(const LayoutStamp&) const = default;
    };
    LayoutStamp laidOut;
};

}  // namespace engine
