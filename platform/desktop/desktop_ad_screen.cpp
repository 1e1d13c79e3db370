/*
 * Builds and runs the full-screen house ad and the bottom banner on one canvas. Create builds both
 * hidden; later calls switch them on and off and refresh sizes and texts. The ads kit owns the
 * countdown: it calls ShowAd, then SetRemaining as time passes, and the screen picks the visible
 * control and the wording from the seconds left. Each update refits a visible banner and reads the
 * touches for a visible ad. A finished tap goes back to the kit, which decides whether the ad
 * closes.
 */
#include "platform/desktop/desktop_ad_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/asset_archive.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "platform/desktop/desktop_ads_kit.h"

namespace moonhop {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The house ad's look, on the 1080x1920 reference canvas.
constexpr Color BACKDROP{0.03f, 0.04f, 0.10f, 1};
constexpr Color NIGHT{0.10f, 0.14f, 0.32f, 1};
constexpr Color MOONLIGHT{1.0f, 0.93f, 0.66f, 1};
constexpr Color LEAF{0.35f, 0.78f, 0.38f, 1};
constexpr Color TAG{1.0f, 0.80f, 0.20f, 1};
constexpr Color LIGHT{1, 1, 1, 1};
constexpr Color DIM{0.70f, 0.74f, 0.86f, 1};
constexpr Color CONTROL{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color BANNER_BACK{0.96f, 0.97f, 1.0f, 1};
constexpr Color BANNER_TEXT{0.12f, 0.16f, 0.30f, 1};
constexpr float MARGIN = 48;
constexpr Vec2 CONTROL_SIZE{220, 96};
constexpr float CONTROL_FONT = 44;
constexpr float CONTROL_PADDING = 28;
constexpr float TIMER_SIZE = 110;

// Gives null when the archive does not open; Picture then makes its image transparent, so no plain
// tinted box shows in its place.
std::shared_ptr<engine::Sprite> Art(std::string_view archive, std::string_view name) {
    auto opened = engine::AssetArchive::Open(archive);
    return opened ? opened->LoadSprite(name) : nullptr;
}

/// Anchors an element to a point of its parent (0..1 each way), offset by `position`.
void Pin(GameObject& object, Vec2 anchor, Vec2 position) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    rect->SetAnchor(anchor);
    // With pivot and anchor at the same point, {1, 1} and an offset of {-48, -48} put the
    // element's top right corner 48 units inside the parent's.
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
}

/// A label whose text the code writes.
engine::UiText& Label(GameObject* parent, std::string_view name, float size, Vec2 box, Vec2 position, Color color) {
    auto& object = engine::ui::CreateElement(name, parent, box, position);
    auto& label = object.AddComponent<engine::UiText>();
    label.SetFontSize(size);
    label.SetColor(color);
    label.wrap = false;
    label.followsSizeFactor = false;  // an advertisement, laid out by its network, not the game's text
    return label;
}

/// A label in the player's language.
engine::UiText& TranslatedLabel(GameObject* parent, std::string_view name, const std::string& term, float size,
                                Vec2 box, Vec2 position, Color color) {
    auto& label = Label(parent, name, size, box, position, color);
    label.SetTerm(term);
    return label;
}

engine::Image& Picture(GameObject* parent, std::string_view name, std::shared_ptr<engine::Sprite> sprite, Vec2 size,
                       Vec2 position, Color tint = LIGHT) {
    auto& image = engine::ui::CreateImage(name, parent, sprite ? tint : Color::Clear(), size, position);
    if (sprite) image.SetSprite(sprite);
    image.SetRaycastTarget(false);
    return image;
}

GameObject& Control(GameObject* parent, const char* name, const std::string& term) {
    auto& button = engine::ui::CreateButton(name, parent, CONTROL, CONTROL_SIZE);
    TranslatedLabel(&button.Object(), "Label", term, CONTROL_FONT, CONTROL_SIZE, {}, LIGHT);
    // Both controls share this place under the timer, 48 + 110 + 24 = 182 units below the top
    // edge. SetRemaining leaves at most one of them active.
    Pin(button.Object(), {1, 1}, {-MARGIN, -MARGIN - TIMER_SIZE - 24});
    return button.Object();
}
}  // namespace

DesktopAdScreen& DesktopAdScreen::Create(DesktopAdsKit& owner) {
    auto& canvas = engine::ui::CreateCanvas("DesktopAdsKit");
    canvas.sortingOrder = SORTING_ORDER;
    engine::DontDestroyOnLoad(&canvas.Object());
    auto& screen = canvas.Object().AddComponent<DesktopAdScreen>();
    screen.kit = &owner;
    screen.canvas.Reset(&canvas);
    // Build needs the canvas reference set above, and it fills the references OnUpdate uses
    // without a null check, so it has to run before the first update.
    screen.Build();
    return screen;
}

void DesktopAdScreen::Build() {
    GameObject& root = canvas->Object();
    BuildBanner(root);
    BuildAd(root);  // over the banner
}

void DesktopAdScreen::BuildAd(GameObject& root) {
    auto& backdrop = engine::ui::CreateImage("AdScreen", &root, BACKDROP);
    backdrop.Rect().StretchToParent();
    GameObject& screen = backdrop.Object();
    ad.Reset(&screen);

    auto& card = engine::ui::CreateImage("HouseAd", &screen, NIGHT, {960, 1320}, {0, -80});
    GameObject* c = &card.Object();
    Picture(c, "Moon", Art("assetbundle/images", "bg_moon"), {560, 560}, {0, 330}, MOONLIGHT);
    Picture(c, "Logo", Art("assetbundle/logo", "logo"), {600, 300}, {0, 330});
    TranslatedLabel(c, "Title", "GameTitle", 128, {900, 170}, {0, -40}, LIGHT);
    TranslatedLabel(c, "Tagline", "Ad_tagline", 52, {900, 80}, {0, -160}, DIM);
    auto& play = engine::ui::CreateImage("PlayFree", c, LEAF, {520, 140}, {0, -400});
    play.SetRaycastTarget(false);
    TranslatedLabel(&play.Object(), "Label", "Ad_playFree", 60, {520, 140}, {}, LIGHT);

    auto& tag = engine::ui::CreateImage("AdTag", &screen, TAG, {120, 70});
    tag.SetRaycastTarget(false);
    Pin(tag.Object(), {0, 1}, {MARGIN, -MARGIN});
    TranslatedLabel(&tag.Object(), "Label", "Ad_tag", 40, {120, 70}, {}, BACKDROP);

    auto& timer = engine::ui::CreateImage("AdTimer", &screen, CONTROL, {TIMER_SIZE, TIMER_SIZE});
    timer.SetSprite(Art("assetbundle/images", "circle"));
    timer.SetRaycastTarget(false);
    Pin(timer.Object(), {1, 1}, {-MARGIN, -MARGIN});
    // SetRemaining writes this text and the footer's, since they change with the seconds; the
    // fixed labels carry terms instead.
    countdown.Reset(&Label(&timer.Object(), "Seconds", 52, {TIMER_SIZE, TIMER_SIZE}, {}, LIGHT));
    countdownCircle.Reset(&timer.Object());

    skip.Reset(&Control(&screen, SKIP_BUTTON, "Ad_skip"));
    close.Reset(&Control(&screen, CLOSE_BUTTON, "Ad_close"));
    auto& bottom = Label(&screen, "Footer", 44, {1000, 80}, {}, DIM);
    Pin(bottom.Object(), {0.5f, 0}, {0, MARGIN});
    footer.Reset(&bottom);
    screen.SetActive(false);
}

void DesktopAdScreen::BuildBanner(GameObject& root) {
    auto& strip = engine::ui::CreateImage("AdBanner", &root, BANNER_BACK);
    auto& rect = strip.Rect();
    // Stretched along the bottom edge, so the width delta of 0 in FitBanner means full width and
    // only the height varies.
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, 0});
    GameObject* b = &strip.Object();
    auto& icon = Picture(b, "Icon", Art("assetbundle/images", "bg_moon"), {1, 1}, {}, MOONLIGHT);
    icon.Rect().SetAnchors({0, 0.1f}, {0, 0.9f});
    icon.Rect().SetPivot({0, 0.5f});
    icon.Rect().SetAnchoredPosition({24, 0});
    auto& text = TranslatedLabel(b, "Text", "Ad_banner", 1, {}, {}, BANNER_TEXT);
    text.Rect().StretchToParent();
    auto& tag = engine::ui::CreateImage("Tag", b, TAG, {1, 1});
    tag.SetRaycastTarget(false);
    tag.Rect().SetAnchors({1, 0.2f}, {1, 0.8f});
    tag.Rect().SetPivot({1, 0.5f});
    tag.Rect().SetAnchoredPosition({-24, 0});
    TranslatedLabel(&tag.Object(), "Label", "Ad_tag", 1, {}, {}, BACKDROP).Rect().StretchToParent();
    banner.Reset(b);
    b->SetActive(false);
}

void DesktopAdScreen::ShowAd(AdKind adKind) {
    kind = adKind;
    // No running countdown gives -1, so the SetRemaining call that must follow writes its texts
    // even if the whole second equals the last one shown. Until that call the controls and texts
    // are still the previous ad's.
    shownSeconds = -1;
    // Forgets a press left over from an earlier ad, so its release cannot close this one.
    pressedFinger = -1;
    ad->SetActive(true);
    ad->SetAsLastSibling();
    for (GameObject* control : {skip.Get(), close.Get()}) FitToLabel(*control);
}

void DesktopAdScreen::FitToLabel(GameObject& control) {
    // Words run longer in some languages ("Überspringen"): the control grows leftwards from
    // its corner to hold its label on one line.
    auto* label = control.Find("Label")->GetComponent<engine::UiText>();
    // A label 300 units wide gives 300 + 2 * 28 = 356; one of 100 gives 156 and gets the minimum
    // of 220. The top right pivot set by Pin keeps that corner still.
    Vec2 size{std::max(CONTROL_SIZE.x, label->PreferredSize().x + 2 * CONTROL_PADDING), CONTROL_SIZE.y};
    control.GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    label->Rect().SetSizeDelta(size);
}

void DesktopAdScreen::SetRemaining(double seconds) {
    bool over = seconds <= 0;
    // A rewarded ad can be left early through skip; an interstitial has no control until its
    // countdown ends.
    skip->SetActive(kind == AdKind::Rewarded && !over);
    close->SetActive(over);
    countdownCircle->SetActive(!over);
    // Rounding up shows 5 for 4.2 seconds and holds 1 until the time is really up. The texts below
    // are rewritten only when this whole number changes, not on every frame.
    int whole = static_cast<int>(std::ceil(seconds));
    if (whole == shownSeconds) return;
    shownSeconds = whole;
    const engine::Localization& words = engine::Localization::Instance();
    const engine::TermParams value{{"VALUE", std::to_string(whole)}};
    countdown->SetText(over ? "" : words.Translate("Ad_countdown", value));
    if (kind == AdKind::Rewarded) {
        footer->SetText(words.Translate(over ? "Ad_rewardEarned" : "Ad_watchToEnd"));
    } else {
        footer->SetText(over ? "" : words.Translate("Ad_closeIn", value));
    }
}

void DesktopAdScreen::HideAd() { ad->SetActive(false); }

void DesktopAdScreen::ShowBanner(float heightPixels) {
    bannerPixels = heightPixels;
    banner->SetActive(true);
    FitBanner();
}

void DesktopAdScreen::HideBanner() { banner->SetActive(false); }

bool DesktopAdScreen::IsBannerShown() const { return banner->ActiveSelf(); }

void DesktopAdScreen::FitBanner() {
    // The banner keeps its size in pixels whatever the canvas scale.
    float scale = canvas->ScaleFactor();
    // There is nothing to divide by yet; OnUpdate tries again on the next frame.
    if (scale <= 0) return;
    // At a scale of 0.5, 100 pixels are 200 units: the font is then 84, the icon 160 wide and the
    // left inset 24 + 160 + 24 = 208.
    float units = bannerPixels / scale;
    auto* rect = banner->GetComponent<engine::RectTransform>();
    auto* text = banner->Find("Text")->GetComponent<engine::UiText>();
    // This runs on every update while the banner shows, so it stops here when nothing changed. The
    // height catches a new scale or banner size, the text a switch of language.
    if (std::fabs(rect->SizeDelta().y - units) < 0.01f && text->Text() == fittedBannerText) return;
    fittedBannerText = text->Text();
    rect->SetSizeDelta({0, units});
    float font = units * 0.42f;
    GameObject* icon = banner->Find("Icon");
    icon->GetComponent<engine::RectTransform>()->SetSizeDelta({units * 0.8f, 0});
    GameObject* tag = banner->Find("Tag");
    auto* tagLabel = tag->Find("Label")->GetComponent<engine::UiText>();
    // The font size has to be set before PreferredSize is read below, because the measured width
    // depends on it.
    tagLabel->SetFontSize(font * 0.8f);
    // The tag holds its word ("Werbung" is longer than "Ad"); the line fits between it and the icon.
    float tagWidth = std::max(units * 0.9f, tagLabel->PreferredSize().x + units * 0.3f);
    tag->GetComponent<engine::RectTransform>()->SetSizeDelta({tagWidth, 0});
    const float left = 24 + units * 0.8f + 24, right = 24 + tagWidth + 24;
    text->Rect().SetOffsetMin({left, 0});
    text->Rect().SetOffsetMax({-right, 0});
    text->SetFontSize(font);
    // In a strip 1080 units wide with insets of 208 and 228, the line has 644 units. If it needs
    // 805 at font 84, the font drops to 84 * 644 / 805 = 67.2; a line that fits keeps its size.
    float room = rect->Size().x - left - right;
    float need = text->PreferredSize().x;
    if (need > room && need > 0) text->SetFontSize(font * room / need);
}

void DesktopAdScreen::OnUpdate() {
    if (banner->ActiveSelf()) FitBanner();
    if (ad->ActiveSelf()) ReadFingers();
}

// Null while an interstitial counts down, and ReadFingers then takes each touch as off the
// control.
engine::Button* DesktopAdScreen::LiveControl() const {
    GameObject* live = close->ActiveSelf() ? close.Get() : skip->ActiveSelf() ? skip.Get() : nullptr;
    return live ? live->GetComponent<engine::Button>() : nullptr;
}

// Follows one finger by its id, which must begin and end on the live control. A touch that begins
// elsewhere drops the press being followed, and a cancelled one clears it without closing. The
// control is looked up again for each touch, so a press that began on skip and ends after the
// countdown lands on close, in the same place, and the kit counts the ad as watched.
void DesktopAdScreen::ReadFingers() {
    engine::InputSystem& input = engine::Input::System();
    for (int i = 0; i < input.TouchCount(); ++i) {
        const engine::Touch& touch = input.GetTouch(i);
        engine::Button* control = LiveControl();
        auto* target = control ? control->TargetGraphic() : nullptr;
        bool on = target && target->HitTest(canvas->ScreenToWorld(touch.position));
        if (touch.phase == engine::TouchPhase::Began) {
            pressedFinger = on ? touch.fingerId : -1;
        } else if (touch.fingerId == pressedFinger &&
                   (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)) {
            pressedFinger = -1;
            if (on && touch.phase == engine::TouchPhase::Ended && kit) {
                kit->OnCloseRequested();
                // The kit may have closed this ad and a listener opened another, so the rest of
                // this frame's touches are left unread.
                return;
            }
        }
    }
}

}  // namespace moonhop
