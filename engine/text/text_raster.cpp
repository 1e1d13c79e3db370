/*
 * Turns a laid-out text into one RGBA image. RasterizeText fills a box with clear white pixels and
 * has SDL_ttf render the runs one by one, and Blit merges their coverage into the alpha channel.
 * The colour bytes stay white throughout, so alpha alone carries the glyph shapes.
 */
#include "engine/text/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/text/text_layout.h"

namespace engine {

namespace {

// Lays the coverage of one rendered run over the pixels already drawn ("over" blending).
void Blit(TextPixels& out, SDL_Surface* run, int left, int top) {
    // The shift by 24 below finds alpha only in ARGB8888. A converted copy is freed at the end of
    // this function, while the run itself stays with the caller.
    SDL_Surface* argb = run->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? run
                            : SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        int ty = top + y;
        if (ty < 0 || ty >= out.height) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            int tx = left + x;
            if (tx < 0 || tx >= out.width) continue;
            uint32_t a = row[x] >> 24;
            if (a == 0) continue;
            uint8_t* px =
                &out.rgba[(static_cast<size_t>(ty) * static_cast<size_t>(out.width) + static_cast<size_t>(tx)) * 4];
            uint32_t dst = px[3];
            px[0] = px[1] = px[2] = 255;
            // The sum cannot pass 255. Where two half-covered runs overlap, 128 + 128 * 127 / 255
            // gives 191, so a later run adds to an earlier one instead of erasing it.
            px[3] = static_cast<uint8_t>(a + dst * (255 - a) / 255);
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != run) SDL_FreeSurface(argb);
}

}  // namespace

TextPixels RasterizeText(const TextLayout& layout) {
    TextPixels out;
    out.width = static_cast<int>(std::ceil(layout.BoxWidth()));
    out.height = static_cast<int>(std::ceil(layout.Height()));
    if (out.Empty()) return {};
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
    // White under zero alpha keeps filtered glyph edges from mixing in black.
    for (size_t i = 0; i < out.rgba.size(); i += 4) out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
    const SDL_Color white{255, 255, 255, 255};
    for (const LaidLine& line : layout.Lines()) {
        float lineLeft = layout.LineOffset(line);
        for (const LaidRun& run : line.runs) {
            TTF_Font* font = FontLibrary::Instance().Open(run.family, layout.Face(), layout.PixelSize());
            if (!font || run.text.empty()) continue;
            FontLibrary::SetShaping(font, run.script, run.rightToLeft);
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
            if (!surface) continue;
            int baseline = static_cast<int>(std::lround(line.top + line.ascent));
            // A rendered surface starts one font ascent above its baseline, so different fonts
            // meet on one line: with the baseline at 40 and an ascent of 28, the surface starts at
            // row 12.
            Blit(out, surface, static_cast<int>(std::lround(lineLeft + run.x)), baseline - TTF_FontAscent(font));
            SDL_FreeSurface(surface);
        }
    }
    return out;
}

}  // namespace engine
