// atlas-packer OUT_DIR [--page N] SPRITE.png...
// Packs the images into as few square pages as fit (shelf packing, tallest first, 2 px apart),
// writes OUT_DIR/atlas_<k>.png and OUT_DIR/atlas.json. A sprite is named after its file stem;
// a sidecar SPRITE.pivot holding "x y" (fractions, y up) sets its pivot, else the centre.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Each sprite argument becomes an Item with an RGBA32 surface, Pack gives every Item a page and a
// top-left corner, and main then blits page by page and records the same coordinates in the JSON
// index. Packing waits until all arguments are read, because the sort needs every height and
// --page may follow the sprites. The output folder is created only after packing succeeds, so a
// bad input leaves it untouched.
constexpr int PADDING = 2;

struct Item {
    std::string name;
    SDL_Surface* image = nullptr;
    float pivotX = 0.5f, pivotY = 0.5f;
    int page = 0, x = 0, y = 0;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "atlas-packer: %s\n", message.c_str());
    return 1;
}

// Both numbers must parse before either is stored, so an absent or half-written sidecar keeps the
// 0.5, 0.5 default.
void ReadPivot(const std::filesystem::path& png, Item& item) {
    std::ifstream in(std::filesystem::path(png).replace_extension(".pivot"));
    float x = 0, y = 0;
    if (in >> x >> y) {
        item.pivotX = x;
        item.pivotY = y;
    }
}

// Places every item on shelves; returns the number of pages used, or -1 if one cannot fit.
int Pack(std::vector<Item>& items, int pageSize) {
    std::vector<Item*> order;
    for (auto& it : items) order.push_back(&it);
    // Sorting pointers leaves the caller's items in argument order, and the stable sort keeps
    // equal heights in that order, so the same command line gives the same layout.
    std::stable_sort(order.begin(), order.end(),
                     [](const Item* a, const Item* b) { return a->image->h > b->image->h; });
    int page = 0, x = PADDING, y = PADDING, shelf = 0;
    for (Item* it : order) {
        int w = it->image->w, h = it->image->h;
        if (w + 2 * PADDING > pageSize || h + 2 * PADDING > pageSize) return -1;
        // With 64 px pages, sprites of 30x30, 30x20 and 20x10 land at (2,2), (2,34) and (34,34):
        // the second would need 34 + 30 + 2 = 66 px, so it opens a shelf at y = 2 + 30 + 2.
        if (x + w + PADDING > pageSize) {
            x = PADDING;
            y += shelf + PADDING;
            shelf = 0;
        }
        // Only the first sprite of a shelf can trigger this, since later ones are no taller.
        if (y + h + PADDING > pageSize) {
            ++page;
            x = y = PADDING;
            shelf = 0;
        }
        it->page = page;
        it->x = x;
        it->y = y;
        x += w + PADDING;
        shelf = std::max(shelf, h);
    }
    return items.empty() ? 0 : page + 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Fail("usage: atlas-packer OUT_DIR [--page N] SPRITE.png...");
    std::filesystem::path out = argv[1];
    int pageSize = 2048;
    std::vector<Item> items;
    IMG_Init(IMG_INIT_PNG);
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--page" && i + 1 < argc) {
            // Text that is not a number reads as 0 and so becomes 64.
            pageSize = std::max(64, std::atoi(argv[++i]));
            continue;
        }
        SDL_Surface* loaded = IMG_Load(arg.c_str());
        if (!loaded) return Fail(arg + ": cannot read (" + IMG_GetError() + ")");
        Item item;
        item.name = std::filesystem::path(arg).stem().string();
        item.image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!item.image) return Fail(arg + ": cannot convert");
        ReadPivot(arg, item);
        // Names come from the stem alone, so a/frog.png and b/frog.png collide.
        for (const auto& other : items) {
            if (other.name == item.name) return Fail(arg + ": a second sprite named " + item.name);
        }
        items.push_back(item);
    }
    int pages = Pack(items, pageSize);
    if (pages < 0) return Fail("a sprite is larger than a page of " + std::to_string(pageSize) + " px");
    std::filesystem::create_directories(out);

    nlohmann::json index = {{"pages", nlohmann::json::array()}};
    for (int p = 0; p < pages; ++p) {
        int w = 0, h = 0;
        // The page image is trimmed to its contents plus padding, so it can be smaller than
        // pageSize and need not be square.
        for (const auto& it : items) {
            if (it.page != p) continue;
            w = std::max(w, it.x + it.image->w + PADDING);
            h = std::max(h, it.y + it.image->h + PADDING);
        }
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(page, nullptr, 0);
        std::string image = "atlas_" + std::to_string(p) + ".png";
        nlohmann::json sprites = nlohmann::json::array();
        for (auto& it : items) {
            if (it.page != p) continue;
            // Blending would scale colour by alpha over the cleared page, turning 200 at alpha 128
            // into about 100; a plain copy keeps the source pixels.
            SDL_SetSurfaceBlendMode(it.image, SDL_BLENDMODE_NONE);
            SDL_Rect dst{it.x, it.y, it.image->w, it.image->h};
            SDL_BlitSurface(it.image, nullptr, page, &dst);
            sprites.push_back({{"name", it.name},
                               {"x", it.x},
                               {"y", it.y},
                               {"w", it.image->w},
                               {"h", it.image->h},
                               {"pivot", {it.pivotX, it.pivotY}},
                               {"ppu", 100}});
        }
        if (IMG_SavePNG(page, (out / image).string().c_str()) != 0) return Fail(image + ": cannot write");
        SDL_FreeSurface(page);
        index["pages"].push_back({{"image", image}, {"sprites", sprites}});
    }
    std::ofstream json(out / "atlas.json");
    json << index.dump(1) << "\n";
    if (!json) return Fail("atlas.json: cannot write");
    // The surfaces must outlive the page loop, which reads both their sizes and pixels.
    for (auto& it : items) SDL_FreeSurface(it.image);
    return 0;
}
