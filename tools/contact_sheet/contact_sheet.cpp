/*
 * Turns one pool's folder of pattern JSON files into a single labelled picture. The files are
 * first read into templates, whose count and height fix the page size in world units. A headless
 * display of matching pixel size, an engine, a renderer and a camera are then set up, and each
 * pattern is instantiated in its own grid slot on a drawn course backdrop. Two frames run before
 * the drawing is saved. The installed tuning supplies the course measures, so it has to be in
 * place before the call.
 */
#include "tools/contact_sheet/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/asset_archive.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/text/text_renderer.h"
#include "game/stage/pattern_template.h"
#include "services/tuning/tuning.h"

namespace moonhop::contact_sheet {

namespace fs = std::filesystem;

namespace {
// Read from the tuning at each call rather than kept as a constant, because the tuning is
// installed at run time.
float CourseWidth() { return 2 * Tuning::Current().course.halfWidth; }
float SideWall() { return Tuning::Current().course.sideWallSize.x; }
// The spare 0.8 leaves 0.4 outside each wall, so neighbouring courses stand 0.8 apart.
float CellWidth() { return CourseWidth() + 2 * SideWall() + 0.8f; }
constexpr float LABEL_ROOM = 2.4f;
constexpr float MARGIN = 0.6f;

struct Loaded {
    std::string name;
    engine::Template recipe;
    float height;
};

// Appends one entry per .json file and stops at the first one that gives no template, with the
// reason in error. A true result means at least one entry, which RenderPoolSheet relies on when it
// takes the front one.
bool LoadPool(const fs::path& folder, std::vector<Loaded>& out, std::string* error) {
    std::vector<std::string> stems;
    std::error_code ec;
    // With an error code a folder that cannot be opened gives an empty loop instead of an
    // exception; ec is looked at afterwards.
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        if (item.path().extension() == ".json") stems.push_back(item.path().stem().string());
    }
    if (ec || stems.empty()) {
        *error = folder.string() + ": no pattern files";
        return false;
    }
    // The archives' order, so Pattern_Easy_2 comes before Pattern_Easy_10.
    std::sort(stems.begin(), stems.end(), engine::NaturalLess);
    // The folder's name, not the documents, decides the height, so one load yields a single height
    // for its patterns.
    bool start = folder.filename().string() == PatternArchiveName(PatternType::START);
    float height = start ? START_PATTERN_HEIGHT : PATTERN_HEIGHT;
    for (const auto& stem : stems) {
        std::ifstream in(folder / (stem + ".json"));
        auto doc = nlohmann::json::parse(in, nullptr, false);
        std::string why;
        auto recipe = PatternTemplateFromJson(doc, (folder / stem).string(), &why);
        if (!recipe) {
            *error = why;
            return false;
        }
        out.push_back({stem, std::move(*recipe), height});
    }
    return true;
}

// The centre is in the parent's space. Depth stays 0, so overlapping rectangles are told apart by
// their sorting order.
void Rect(engine::GameObject& parent, engine::Vec2 centre, engine::Vec2 size, engine::Color color, int order) {
    auto& box = engine::GameObject::Create("rect", &parent);
    box.transform().SetLocalPosition({centre.x, centre.y, 0});
    auto& shape = box.AddComponent<engine::ShapeRenderer>();
    shape.SetRect(size, color);
    shape.sortingLayer = engine::SortingLayer::Background;
    shape.sortingOrder = order;
}

void Label(engine::GameObject& parent, engine::Vec2 at, const std::string& text) {
    auto& label = engine::GameObject::Create("label", &parent);
    label.transform().SetLocalPosition({at.x, at.y, 0});
    auto& words = label.AddComponent<engine::TextRenderer>();
    words.SetFontSize(70);
    words.SetAlignment(engine::TextAlignH::Center, engine::TextAlignV::Middle);
    words.sortingLayer = engine::SortingLayer::UI;
    words.SetText(text);
}
}  // namespace

bool RenderPoolSheet(const SheetOptions& options, std::string* error) {
    std::vector<Loaded> patterns;
    if (!LoadPool(options.patternFolder, patterns, error)) return false;
    int count = static_cast<int>(patterns.size());
    int columns = std::min(options.columns, count);
    // Division rounded up: 14 patterns in 13 columns give (14 + 12) / 13 = 2 rows.
    int rows = (count + columns - 1) / columns;
    float rowHeight = patterns.front().height + LABEL_ROOM + MARGIN;
    // Each row has its margin on top; the one added here lies under the last row's labels.
    engine::Vec2 world{columns * CellWidth(), rows * rowHeight + MARGIN};

    engine::Display display;
    engine::DisplayOptions shape;
    shape.headless = true;
    shape.width = static_cast<int>(std::lround(world.x * options.pixelsPerUnit));
    shape.height = static_cast<int>(std::lround(world.y * options.pixelsPerUnit));
    if (!display.Open(shape, error)) return false;

    // Declared after the display, so the engine and the renderer are destroyed before it.
    engine::Engine engine;
    engine::RenderSystem render(engine, display);
    auto& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({world.x / 2, world.y / 2, -10});
    auto& lens = camera.AddComponent<engine::Camera>();
    // Half the page height, with the camera at the page's centre, puts world (0, 0) at the lower
    // left corner. The picture has the page's proportions, so the width fits too.
    lens.orthographicSize = world.y / 2;
    lens.clearColor = {0.07f, 0.08f, 0.12f, 1};

    auto& sheet = engine::GameObject::Create("sheet");
    for (int i = 0; i < count; ++i) {
        const auto& p = patterns[static_cast<size_t>(i)];
        int row = i / columns, column = i % columns;
        float cx = (column + 0.5f) * CellWidth();
        // Row 0 is the top one while y grows upwards. On a one-row page this comes to MARGIN +
        // LABEL_ROOM = 3.0, with the label below that line.
        float bottom = world.y - (row + 1) * rowHeight + LABEL_ROOM;
        // The course interior, its side walls and the slot's edges, so reach and height read at a glance.
        Rect(sheet, {cx, bottom + p.height / 2}, {CourseWidth(), p.height}, {0.16f, 0.22f, 0.36f, 1}, 0);
        for (float side : {-1.0f, 1.0f}) {
            // Half the course plus half a wall from the middle, so the wall's inner face meets the
            // course's edge.
            Rect(sheet, {cx + side * (CourseWidth() + SideWall()) / 2, bottom + p.height / 2}, {SideWall(), p.height},
                 {0.33f, 0.27f, 0.22f, 1}, 1);
        }
        Rect(sheet, {cx, bottom + 1}, {0.7f, 2}, {0.3f, 0.6f, 0.35f, 0.6f}, 1);  // the revive point
        // Placed (and mirrored) before the pieces are made, as a layout slot holds them: some
        // pieces remember where they stood when they were made.
        auto& slot = engine::GameObject::Create("slot", &sheet);
        slot.transform().SetLocalPosition({cx, bottom, 0});
        if (options.mirrored) slot.transform().SetLocalScale({-1, 1, 1});
        engine::Instantiate(p.recipe, &slot);
        // Parented to the sheet and not to the slot, whose negative x scale would flip the text.
        Label(sheet, {cx, bottom - LABEL_ROOM / 2}, p.name + (options.mirrored ? " (mirrored)" : ""));
    }
    // Two frames, so every piece has started and stands where a player first sees it.
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    render.DrawFrame();
    std::error_code ec;
    fs::create_directories(options.output.parent_path(), ec);
    return display.SaveScreenshot(options.output.string(), error);
}

}  // namespace moonhop::contact_sheet
