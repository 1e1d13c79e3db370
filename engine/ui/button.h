#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

/// The tints a control shows in each state, multiplied by `colorMultiplier` and reached
/// with a fade of `fadeDuration` real seconds.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    /// From 8-bit RGBA values, as colour tables give them.
    static Color Rgba8(int r, int g, int b, int a) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
};

/// A tappable control: a press and a release on it run its click listeners, when it and
/// every group above it are interactable. Its target graphic shows the state's colour.
class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    using ListenerId = Signal<>::Id;

    void SetTargetGraphic(Graphic* graphic);
    Graphic* TargetGraphic() const { return target.Get(); }

    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }
    /// Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;

    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& block) { colors = block; }
    /// Shows the highlighted colours while set (a pointer hovering, a key focus).
    void SetHighlighted(bool on) { highlighted = on; }

    ListenerId AddListener(std::function<void()> listener) { return onClick.Subscribe(std::move(listener)); }
    void RemoveListener(ListenerId id) { onClick.Unsubscribe(id); }
    void RemoveAllListeners() { onClick.Clear(); }
    size_t ListenerCount() const { return onClick.SubscriberCount(); }

    /// Runs the click listeners exactly as a tap would: only when live and interactable.
    void Press();
    State CurrentState() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    Color StateColor(State state) const;
    void StartFade(bool instant);

    Ref<Graphic> target;
    ColorBlock colors;
    Signal<> onClick;
    bool interactable = true;
    bool highlighted = false;
    int pressingFingers = 0;
    // Colour fade between states, on real time so it runs while the game is paused.
    State shownState = State::Normal;
    Color fadeFrom, fadeTo;
    float fadeElapsed = 0, fadeLength = 0;
};

}  // namespace engine
