// The game service's achievements screen, drawn in the game's style: every achievement with
// its name and description, locked or unlocked, and a bar for those that count steps. The
// list is paged, six to a page; the screen closes itself.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/text/localized_text.h"
#include "engine/ui/back_closable.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/kit/rounded_rect.h"
#include "frontend/kit/screen_kit.h"
#include "frontend/screens/screen_builders.h"
#include "frontend/ui_shell/ui_manager.h"
#include "game/game_manager/game_manager.h"
#include "platform/game_service.h"

namespace moonhop {

namespace {
using engine::Vec2;
namespace kit = screen_kit;
namespace colors = screen_kit::colors;

constexpr int ROWS_PER_PAGE = 6;
constexpr Vec2 CARD{980, 1600};
constexpr Vec2 TITLE_BOX{700, 120};
constexpr float TITLE_Y = 700;
// Offset from the card's centre, 90 in from its right and top edges: (400, 710).
constexpr Vec2 CLOSE_POSITION{CARD.x * 0.5f - 90, CARD.y * 0.5f - 90};
constexpr Vec2 ROW{900, 190};
constexpr float FIRST_ROW_Y = 500;
// Leaves 16 between rows 190 tall. The sixth row is centred at 500 - 5 * 206 = -530 and ends at
// -625, just above the page buttons, whose top is at -645.
constexpr float ROW_STEP = 206;
constexpr Vec2 ROW_ICON{110, 110};
constexpr float ROW_ICON_X = -370;
constexpr float TEXT_X = 60;
constexpr Vec2 NAME_BOX{640, 56};
constexpr float NAME_Y = 62;
// The screen's body text: a long description wraps onto a second line rather than shrinking.
constexpr float DESC_SIZE = kit::BODY_SIZE * 0.72f;
constexpr Vec2 DESC_BOX{640, 92};
constexpr float DESC_Y = -10;
constexpr float BAR_Y = -72;
constexpr Vec2 ROW_BAR{420, 30};
constexpr Vec2 STATE_BOX{200, 44};
constexpr Vec2 PAGE_BUTTON{150, 110};
constexpr float PAGE_Y = -700;
constexpr Vec2 PAGE_BOX{240, 80};
constexpr engine::Color LOCKED_TINT{0.35f, 0.38f, 0.50f, 0.9f};
constexpr engine::Color UNLOCKED_PANEL{0.16f, 0.22f, 0.42f, 1};

// Handles to the widgets of one row. A row is built once and refilled for each page, so it belongs
// to a place on the card and not to an achievement.
struct Row {
    engine::Ref<engine::GameObject> root;
    engine::Ref<RoundedRect> panel;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::UiText> name, description, state;
    engine::Ref<engine::GameObject> bar;
    engine::Ref<engine::Image> fill;
};

/// Shows one page of the service's table with the player's records.
class AchievementsScreen : public engine::Component {
public:
    std::vector<Row> rows;
    engine::Ref<engine::UiText> pageText;
    // Keyed by achievement id and empty until the service answers; an achievement with no entry
    // here is drawn as locked with zero steps.
    std::map<std::string, AchievementRecord, std::less<>> records;
    // Counted from zero; the label adds one.
    int page = 0;

    // Rounds up, so 6 achievements need one page and 7 need two. The minimum of one also covers a
    // missing service or an empty table, and keeps Turn from taking a remainder by zero.
    int PageCount() const {
        GameService* service = GameService::Current();
        int count = service ? static_cast<int>(service->Achievements().size()) : 0;
        return std::max(1, (count + ROWS_PER_PAGE - 1) / ROWS_PER_PAGE);
    }
    // Wraps round at both ends. The page count is added first because % keeps the sign of its left
    // operand: with three pages, stepping back from page 0 gives (0 - 1 + 3) % 3 = 2. This holds
    // for steps no larger than the page count; the buttons pass -1 and 1.
    void Turn(int step) {
        page = (page + step + PageCount()) % PageCount();
        Show();
    }
    // Redraws the current page from the service's table and the records held so far. It indexes
    // all six rows and writes the page label, so both must be in place before the first call.
    void Show() {
        GameService* service = GameService::Current();
        const auto* table = service ? &service->Achievements() : nullptr;
        for (int i = 0; i < ROWS_PER_PAGE; ++i) {
            // Position in the whole table: row 2 of page 1 is entry 1 * 6 + 2 = 8.
            size_t index = static_cast<size_t>(page * ROWS_PER_PAGE + i);
            Row& row = rows[static_cast<size_t>(i)];
            // The last page may be partly filled; its spare rows are switched off so they don't
            // keep the previous page's content.
            bool shown = table && index < table->size();
            row.root->SetActive(shown);
            if (shown) Fill(row, (*table)[index]);
        }
        pageText->SetText(std::to_string(page + 1) + " / " + std::to_string(PageCount()));
    }

private:
    // Rows are reused between pages, so each property that depends on the achievement or its
    // record is set again here, on both the locked and the unlocked path.
    void Fill(Row& row, const AchievementDescription& achievement) {
        auto it = records.find(achievement.id);
        const AchievementRecord* record = it == records.end() ? nullptr : &it->second;
        bool unlocked = record && record->completed;
        row.root->SetName(achievement.id);
        row.name->SetTerm(achievement.nameTerm);
        row.description->SetTerm(achievement.descriptionTerm);
        row.description->GetComponent<engine::LocalizedText>()->SetParameter("0", achievement.descriptionValue);
        row.panel->SetColor(unlocked ? UNLOCKED_PANEL : colors::PANEL_INSET);
        row.icon->SetColor(unlocked ? engine::Color::White() : LOCKED_TINT);
        row.bar->SetActive(achievement.IsIncremental());
        // Only a locked achievement that counts steps shows a partial bar: 3 steps of 10 fill 0.3
        // of it and read "3 / 10". The early return keeps the lines below from overwriting that.
        if (achievement.IsIncremental() && !unlocked) {
            int steps = record ? record->currentSteps : 0;
            row.fill->SetFillAmount(static_cast<float>(steps) / static_cast<float>(achievement.totalSteps));
            row.state->SetText(std::to_string(steps) + " / " + std::to_string(achievement.totalSteps));
            row.state->SetColor(colors::TEXT_MUTED);
            return;
        }
        // Reached by unlocked achievements and by those without steps. An unlocked one that counts
        // steps shows a full bar whatever its recorded count; for the rest the bar is already
        // hidden.
        row.fill->SetFillAmount(1);
        row.state->SetTerm(unlocked ? "Achievements_done" : "Achievements_locked");
        row.state->SetColor(unlocked ? colors::POSITIVE : colors::TEXT_MUTED);
    }
};

Row BuildRow(engine::GameObject& card, int i) {
    Row row;
    auto& panel =
        kit::Panel("Row", &card, colors::PANEL_INSET, ROW, {0, FIRST_ROW_Y - ROW_STEP * static_cast<float>(i)});
    engine::GameObject& object = panel.Object();
    row.root.Reset(&object);
    row.panel.Reset(&panel);
    auto& icon = engine::ui::CreateImage("Icon", &object, engine::Color::White(), ROW_ICON, {ROW_ICON_X, 0});
    icon.SetSprite(kit::SpriteOf(kit::Art::Trophy));
    row.icon.Reset(&icon);
    auto& name = kit::ValueLabel(&object, "Name", kit::BODY_SIZE, NAME_BOX, {TEXT_X, NAME_Y});
    name.SetAlignment(engine::TextAnchor::Left);
    row.name.Reset(&name);
    auto& description =
        kit::ValueLabel(&object, "Description", DESC_SIZE, DESC_BOX, {TEXT_X, DESC_Y}, colors::TEXT_MUTED);
    description.SetAlignment(engine::TextAnchor::Left);
    description.wrap = true;
    kit::StopFitting(description);
    row.description.Reset(&description);
    // Shifted so that the narrower bar starts at the name's left edge: its centre is 60 - (640 -
    // 420) / 2 = -50, and both boxes begin at x = -260.
    auto& fill = kit::ProgressBar("Bar", &object, ROW_BAR, {TEXT_X - (NAME_BOX.x - ROW_BAR.x) * 0.5f, BAR_Y});
    row.fill.Reset(&fill);
    // The fill's parent is kept as the bar, so hiding it takes the track away together with the
    // fill.
    row.bar.Reset(fill.Object().Parent());
    // Centred at x = 280, the box spans 180 to 380: it ends level with the name box and starts 20
    // to the right of the bar.
    auto& state = kit::ValueLabel(&object, "State", DESC_SIZE, STATE_BOX, {TEXT_X + 220, BAR_Y});
    state.SetAlignment(engine::TextAnchor::Right);
    row.state.Reset(&state);
    kit::FollowReading(
        {&icon.Object(), &name.Object(), &description.Object(), fill.Object().Parent(), &state.Object()});
    return row;
}
}  // namespace

// Builds the screen on the overlay canvas, shows it at once and then asks the service for the
// player's records. Does nothing when the service, the canvas or the game manager is absent.
void ShowAchievementsScreen() {
    GameService* service = GameService::Current();
    engine::RectTransform* overlay = UIManager::OverlayCanvas();
    GameManager* gm = GameManager::Instance();
    if (!service || !overlay || !gm) return;
    // The root's name marks the open screen, so a second request doesn't stack another copy with
    // its own rows and load.
    if (engine::FindObject(ACHIEVEMENTS_SCREEN)) return;  // already open
    // Closing an overlay message switches the overlay canvas off; the screen must be seen.
    overlay->Object().SetActive(true);
    auto& root = kit::ScreenRoot(ACHIEVEMENTS_SCREEN, overlay->Object());
    kit::Dim(root);
    auto& card = kit::Panel("Card", &root, colors::PANEL, CARD);
    auto& screen = root.AddComponent<AchievementsScreen>();
    root.AddComponent<engine::BackClosable>([&root] { engine::Destroy(&root); });
    kit::TermLabel(&card.Object(), "Achievements_title", kit::TITLE_SIZE, TITLE_BOX, {0, TITLE_Y});
    kit::CloseButton(*gm, &card.Object(), CLOSE_POSITION, [&root] { engine::Destroy(&root); });
    // The rows must exist before Show runs, since it indexes them without checking the size.
    for (int i = 0; i < ROWS_PER_PAGE; ++i) screen.rows.push_back(BuildRow(card.Object(), i));
    auto& previous = kit::ShapeButton(*gm, "PreviousPage", &card.Object(), colors::SECONDARY, PAGE_BUTTON,
                                      {-300, PAGE_Y}, false, [&screen] { screen.Turn(-1); });
    kit::ValueLabel(&previous.Object(), "Arrow", kit::BUTTON_TEXT_SIZE, PAGE_BUTTON).SetText("<");
    auto& next = kit::ShapeButton(*gm, "NextPage", &card.Object(), colors::SECONDARY, PAGE_BUTTON, {300, PAGE_Y}, false,
                                  [&screen] { screen.Turn(1); });
    kit::ValueLabel(&next.Object(), "Arrow", kit::BUTTON_TEXT_SIZE, PAGE_BUTTON).SetText(">");
    screen.pageText.Reset(&kit::ValueLabel(&card.Object(), "Page", kit::BUTTON_TEXT_SIZE, PAGE_BOX, {0, PAGE_Y}));
    // The first drawing has no records yet, so the table is readable while they load, with every
    // achievement locked for the moment.
    screen.Show();
    // The player may close the screen before the answer comes. The callback therefore holds a Ref
    // and looks the screen up again, where a plain reference would dangle.
    engine::Ref<AchievementsScreen> alive(&screen);
    service->LoadAchievements([alive](bool ok, std::vector<AchievementRecord> list) {
        AchievementsScreen* shown = alive.Get();
        // A failed load leaves the screen as first drawn, with no message.
        if (!shown || !ok) return;
        // Stored by id, so the order of the list doesn't matter and a later duplicate replaces an
        // earlier one.
        for (auto& record : list) shown->records[record.id] = record;
        shown->Show();
    });
}

}  // namespace moonhop
