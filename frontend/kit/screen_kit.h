#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Button;
class GameObject;
class Image;
struct Sprite;
class UiText;
}  // namespace engine

namespace moonhop {

class GameManager;
class RoundedRect;

/// The shared look of the screens: one palette, one place for the pictures, and the few
/// building blocks (panels, labels, buttons, bars, counters) every screen is made of.
namespace screen_kit {

// ---- palette: dark night panels, warm primary action, cool secondary, light text ----
namespace colors {
inline constexpr engine::Color DIM{0.02f, 0.03f, 0.08f, 0.62f};      // behind modal screens
inline constexpr engine::Color PANEL{0.11f, 0.14f, 0.30f, 1};        // cards
inline constexpr engine::Color PANEL_INSET{0.07f, 0.09f, 0.21f, 1};  // wells inside cards
inline constexpr engine::Color HUD_PILL{0.06f, 0.08f, 0.18f,
                                        1};  // counters over the play field, solid so it stays legible
inline constexpr engine::Color PRIMARY{1.0f, 0.74f, 0.20f, 1};     // the main action
inline constexpr engine::Color SECONDARY{0.33f, 0.55f, 0.98f, 1};  // other actions
inline constexpr engine::Color POSITIVE{0.30f, 0.80f, 0.48f, 1};   // switched on
inline constexpr engine::Color NEUTRAL{0.36f, 0.40f, 0.54f, 1};    // switched off, closing
inline constexpr engine::Color ALERT{0.93f, 0.27f, 0.32f, 1};      // badges
inline constexpr engine::Color TEXT_LIGHT{0.96f, 0.97f, 1.0f, 1};
inline constexpr engine::Color TEXT_MUTED{0.70f, 0.75f, 0.90f, 1};
inline constexpr engine::Color TEXT_DARK{0.20f, 0.11f, 0.03f, 1};  // on the primary colour
inline constexpr engine::Color COIN{1.0f, 0.84f, 0.30f, 1};
inline constexpr engine::Color JEWEL{0.45f, 0.90f, 1.0f, 1};
inline constexpr engine::Color BAR_TRACK{0.04f, 0.05f, 0.12f, 0.85f};
inline constexpr engine::Color BAR_FILL{0.45f, 0.90f, 1.0f, 1};
}  // namespace colors

// ---- type sizes (reference units) ----
inline constexpr float TITLE_SIZE = 84;
inline constexpr float HEADING_SIZE = 64;
/// The size the game manager gives the skin shop's select label in most languages: every
/// button reads at one size.
inline constexpr float BUTTON_TEXT_SIZE = 50;
inline constexpr float BODY_SIZE = 46;
inline constexpr float COUNTER_SIZE = 52;
inline constexpr float CORNER_RADIUS = 36;
/// Space kept between a label and the edges of its button.
inline constexpr float LABEL_PADDING = 28;

// ---- pictures: the only place that names sprites, so art can replace them in one go ----
enum class Art { Coin, Jewel, Circle, Box, Trophy };
std::shared_ptr<engine::Sprite> SpriteOf(Art art);

// ---- building blocks ----
engine::RectTransform& RectOf(engine::GameObject& object);
/// Places an element at an anchor of its parent (pivot on the same point by default).
void Pin(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 offset);
/// A full-canvas screen root.
engine::GameObject& ScreenRoot(const std::string& name, engine::GameObject& canvas);
/// A child stretched over the safe area; edge-bound controls go under it.
engine::GameObject& SafeArea(engine::GameObject& parent);
/// A full-size dim layer that also swallows touches meant for what lies beneath.
engine::GameObject& Dim(engine::GameObject& parent);
RoundedRect& Panel(const std::string& name, engine::GameObject* parent, engine::Color color, engine::Vec2 size,
                   engine::Vec2 position = {}, float radius = CORNER_RADIUS);
/// A one-line label bound to a localization term.
engine::UiText& TermLabel(engine::GameObject* parent, const std::string& term, float fontSize, engine::Vec2 box,
                          engine::Vec2 position = {}, engine::Color color = colors::TEXT_LIGHT);
/// A label whose text the code writes (numbers, counters).
engine::UiText& ValueLabel(engine::GameObject* parent, const std::string& name, float fontSize, engine::Vec2 box,
                           engine::Vec2 position = {}, engine::Color color = colors::TEXT_LIGHT);
/// Changes a label's design size (the size it is fitted down from).
void SetLabelSize(engine::UiText& label, float size);
/// Leaves a label's size to code that sets it per language itself.
void StopFitting(engine::UiText& label);
/// Marks elements whose places follow the reading order: mirrored in a right-to-left language.
void FollowReading(std::initializer_list<engine::GameObject*> objects);
/// A rounded button with no sound and no click handler yet (scenes without the game manager).
engine::Button& SilentButton(const std::string& name, engine::GameObject* parent, engine::Color color,
                             engine::Vec2 size, engine::Vec2 position);
/// The term label of a rounded button of `size` and `color`.
engine::UiText& WordLabel(engine::Button& button, engine::Color color, engine::Vec2 size, const std::string& term);
/// A rounded button that plays the button sound and then runs `onClick`.
engine::Button& ShapeButton(GameManager& gm, const std::string& name, engine::GameObject* parent, engine::Color color,
                            engine::Vec2 size, engine::Vec2 position, bool isClose, std::function<void()> onClick);
/// A rounded button with a term label; its label is returned through `label` when asked.
engine::Button& WordButton(GameManager& gm, const std::string& name, engine::GameObject* parent, engine::Color color,
                           engine::Vec2 size, engine::Vec2 position, const std::string& term, bool isClose,
                           std::function<void()> onClick, engine::UiText** label = nullptr);
/// A round button with a drawn cross, the close control of cards and screens.
engine::Button& CloseButton(GameManager& gm, engine::GameObject* parent, engine::Vec2 position,
                            std::function<void()> onClick);
/// A rounded track with a horizontal fill; returns the fill.
engine::Image& ProgressBar(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                           engine::Vec2 position);
/// A pill with an icon and a number; returns the number label, and the icon through `iconImage`.
engine::UiText& Counter(const std::string& name, engine::GameObject* parent, Art icon, engine::Color iconColor,
                        engine::Vec2 size, engine::Vec2 position, engine::Image** iconImage = nullptr);
/// A red dot that announces something new on its parent button (top-right corner).
engine::GameObject& Badge(engine::GameObject& button);

}  // namespace screen_kit
}  // namespace moonhop
