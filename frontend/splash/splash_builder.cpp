// The splash scene's objects: a black ground with the logo, the first-launch notice, and the
// black cover that fades out over the game scene.
#include "engine/assets/asset_archive.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/autoplay/control_tap.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/launch/launch_options.h"
#include "frontend/splash/logo_presentation.h"
#include "frontend/splash/publisher_bridge.h"
#include "frontend/splash/splash_scene.h"
#include "platform/canvas_order.h"
#include "services/sdk/startup_trace.h"

namespace moonhop {

namespace kit = screen_kit;

namespace {
constexpr engine::Color BLACK{0, 0, 0, 1};
constexpr engine::Vec2 LOGO_POSITION{0, 560};  // above the notice, which leaves it in view
constexpr engine::Vec2 NOTICE_CARD{900, 760};
constexpr engine::Vec2 NOTICE_TITLE_BOX{800, 110};
constexpr float NOTICE_TITLE_Y = 250;
constexpr engine::Vec2 NOTICE_TEXT_BOX{780, 300};
constexpr float NOTICE_TEXT_Y = 20;
constexpr engine::Vec2 NOTICE_BUTTON{420, 140};
constexpr float NOTICE_BUTTON_Y = -250;

engine::Image& FullScreen(const char* name, engine::GameObject& canvas) {
    auto& image = engine::ui::CreateImage(name, &canvas, BLACK);
    image.GetComponent<engine::RectTransform>()->StretchToParent();
    return image;
}

void BuildLogo(engine::GameObject& canvas) {
    auto& logo = engine::ui::CreateImage("Logo", &canvas, engine::Color::White(), {820, 220}, LOGO_POSITION);
    logo.SetRaycastTarget(false);
    if (auto archive = engine::AssetArchive::Open(SplashScene::LOGO_ARCHIVE)) {
        logo.SetSprite(archive->LoadSprite("logo"));
        if (logo.HasSprite()) logo.SetNativeSize();
    }
}

/// The notice, hidden until the splash shows it; its card swallows touches meant for the logo.
void BuildNotice(SplashScene& splash, engine::GameObject& canvas) {
    auto& root = kit::ScreenRoot("FirstLaunchNotice", canvas);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    kit::Dim(root);
    auto& card = kit::Panel("Card", &root, kit::colors::PANEL, NOTICE_CARD);
    card.SetRaycastTarget(true);
    kit::TermLabel(&card.Object(), "Notice_title", kit::TITLE_SIZE, NOTICE_TITLE_BOX, {0, NOTICE_TITLE_Y});
    kit::TermLabel(&card.Object(), "Notice_progress", kit::BODY_SIZE, NOTICE_TEXT_BOX, {0, NOTICE_TEXT_Y}).wrap = true;
    auto& button = kit::SilentButton("ProgressNotificationButton", &card.Object(), kit::colors::PRIMARY, NOTICE_BUTTON,
                                     {0, NOTICE_BUTTON_Y});
    kit::WordLabel(button, kit::colors::PRIMARY, NOTICE_BUTTON, "Common_ok");
    splash.notificationCanvasGroup.Reset(&group);
    splash.progressNotificationButton.Reset(&button);
    root.SetActive(false);
}
}  // namespace

void BuildSplashScene(engine::Scene& /*scene*/) {
    if (auto* render = engine::RenderSystem::Current()) render->SetClearColor(BLACK);
    CreatePublisherBridge();
    engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();  // the notice takes a tap
    auto& canvas = engine::ui::CreateCanvas("SplashScene");
    canvas.sortingOrder = canvas_order::SPLASH;
    auto& splash = canvas.Object().AddComponent<SplashScene>();
    splash.skipNotice = !CurrentLaunchOptions().pattern.empty();
    splash.backgroundBlack.Reset(&FullScreen("BackgroundBlack", canvas.Object()));
    BuildLogo(canvas.Object());
    BuildNotice(splash, canvas.Object());
    auto& black = FullScreen("Black", canvas.Object());
    black.SetRaycastTarget(false);
    black.Object().SetActive(false);
    splash.black.Reset(&black);
    auto& logo = canvas.Object().AddComponent<LogoPresentation>();
    if (!CurrentLaunchOptions().headless) logo.launchSeconds = SecondsSinceLaunch();
    // The built-in player reads the notice as a player would: it taps the button once it can.
    if (CurrentLaunchOptions().autoplay) {
        canvas.Object().AddComponent<ControlTapper>().controlName = "ProgressNotificationButton";
    }
}

}  // namespace moonhop
