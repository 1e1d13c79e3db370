#include <filesystem>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/text/font_library.h"
#include "engine/text/localization.h"
#include "engine/text/localized_text.h"
#include "engine/text/text_renderer.h"
#include "frontend/demos/demos.h"
#include "frontend/launch/launch_options.h"

namespace moonhop {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Localization;

// Layout of the demonstration screen in world units (100 px each on a 1080 x 1920 screen).
constexpr float TITLE_Y = 8.9f;
constexpr float FIRST_LINE_Y = 7.6f;
constexpr float LINE_STEP = 1.02f;
constexpr float FONT_SIZE = 54;
constexpr float TITLE_SIZE = 40;

constexpr Color LIGHT{0.94f, 0.95f, 1, 1};
constexpr Color ACCENT{0.98f, 0.78f, 0.25f, 1};

engine::TextRenderer& Line(const std::string& name, float y, float size, Color color) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetLocalPosition({0, y});
    auto& text = o.AddComponent<engine::TextRenderer>();
    text.style.fontSize = size;
    text.SetAlignment(engine::TextAlignH::Center, engine::TextAlignV::Middle);
    text.color = color;
    return text;
}

}  // namespace

// One line per interface language, each in its own script and regional CJK face, and an
// Arabic line mixing words and numbers.
void BuildTextDemo(engine::Scene&) {
    const std::filesystem::path assets = CurrentLaunchOptions().assetsDir;
    if (!assets.empty()) engine::FontLibrary::Instance().SetFolder(assets / "fonts");
    Localization& loc = Localization::Instance();
    loc.LoadTable(assets / "i18n" / "terms.csv");

    GameObject::Create("Main Camera").AddComponent<engine::Camera>();

    // The title is a bound term: it follows the current language like any game text.
    auto& title = Line("Title", TITLE_Y, TITLE_SIZE, ACCENT);
    auto& titleTerm = title.Object().AddComponent<engine::LocalizedText>();
    titleTerm.SetTerm("JUMP_info");
    titleTerm.SetParameter("VALUE", "14");

    float y = FIRST_LINE_Y;
    for (const std::string& language : loc.Languages()) {
        std::string line = loc.TranslateIn(language, "LanguageName") + ": " + loc.TranslateIn(language, "TapAndHold");
        auto& text = Line(language, y, FONT_SIZE, LIGHT);
        text.style.language = language;
        text.SetText(line);
        y -= LINE_STEP;
    }
    auto& arabic = Line("ARABIC digits", y - 0.2f, FONT_SIZE, ACCENT);
    arabic.style.language = "ARABIC";
    arabic.SetText(loc.TranslateIn("ARABIC", "InGame_stage") + " 12 — " +
                   engine::ApplyTermParams(loc.TranslateIn("ARABIC", "JUMP_info"), {{"VALUE", "100"}}));
}

}  // namespace moonhop
