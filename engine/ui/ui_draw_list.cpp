/*
 * Collects triangles for a canvas in shared vertex and index arrays, cut into commands that each
 * cover one run of both with one texture and region. Begin opens a command, the Add calls fill it,
 * and Finish moves its vertices to screen space, which has to happen before the next Begin. Submit
 * then draws the commands in the order they were begun, quads one by one and other shapes as
 * indexed triangles.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace engine {

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

void UiDrawList::Begin(const Texture* texture, Rect region) {
    UiDrawCommand c;
    c.texture = texture;
    c.region = region;
    c.firstVertex = static_cast<uint32_t>(vertices.size());
    c.firstIndex = static_cast<uint32_t>(indices.size());
    commands.push_back(c);
}

// Clears quadsOnly because Submit reads such a command in groups of four vertices, which a fan
// breaks: a half radial fill has five vertices and three triangles. The returned index counts from
// the start of the whole list.
uint32_t UiDrawList::AddVertex(Vec2 local, Vec2 uv, Color color) {
    if (!commands.empty()) commands.back().quadsOnly = false;
    return PushVertex(local, uv, color);
}

void UiDrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    if (!commands.empty()) commands.back().quadsOnly = false;
    PushTriangle(a, b, c);
}

// Corners must run round the outline, since both triangles share the diagonal from 0 to 2. Leaves
// quadsOnly as it is.
void UiDrawList::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    uint32_t i0 = PushVertex(corners[0], uvs[0], color);
    for (int i = 1; i < 4; ++i) PushVertex(corners[i], uvs[i], color);
    PushTriangle(i0, i0 + 1, i0 + 2);
    PushTriangle(i0, i0 + 2, i0 + 3);
}

uint32_t UiDrawList::PushVertex(Vec2 local, Vec2 uv, Color color) {
    vertices.push_back({local, color, uv});
    if (!commands.empty()) ++commands.back().vertexCount;
    return static_cast<uint32_t>(vertices.size() - 1);
}

void UiDrawList::PushTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(static_cast<int>(a));
    indices.push_back(static_cast<int>(b));
    indices.push_back(static_cast<int>(c));
    if (!commands.empty()) commands.back().indexCount += 3;
}

// Touches the last command only, and overwrites positions in place, so a second call would
// transform them twice.
void UiDrawList::Finish(const Affine& toScreen) {
    if (commands.empty()) return;
    UiDrawCommand& c = commands.back();
    for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
        vertices[i].position = toScreen.Apply(vertices[i].position);
    }
}

namespace {
/// The screen rectangle an untextured quad covers, when it is an upright one.
std::optional<Rect> UprightRect(const Vertex* v) {
    // Compared exactly: quarter turns and flips can pass, while a slight tilt fails and goes to
    // DrawQuad. The two cases are a first edge that is horizontal or vertical.
    bool upright = (v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                    v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x) ||
                   (v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
                    v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y);
    if (!upright) return std::nullopt;
    // Opposite corners may come in either order: (10, 50) and (30, 20) give x 10, y 20, width 20,
    // height 30.
    float x0 = std::min(v[0].position.x, v[2].position.x), y0 = std::min(v[0].position.y, v[2].position.y);
    return Rect{x0, y0, std::fabs(v[2].position.x - v[0].position.x), std::fabs(v[2].position.y - v[0].position.y)};
}
}  // namespace

void UiDrawList::Submit(RenderContext& context, const Texture& white) const {
    for (const UiDrawCommand& c : commands) {
        if (c.indexCount == 0) continue;
        if (!c.quadsOnly) {
            // Indices are absolute, so the whole vertex array goes along with this command's slice
            // of indices.
            context.DrawTriangles(vertices.data(), static_cast<int>(vertices.size()), indices.data() + c.firstIndex,
                                  static_cast<int>(c.indexCount), c.texture, c.region);
            continue;
        }
        // Each rectangle on its own: a copy (or a fill) costs far less than its two triangles.
        for (uint32_t first = c.firstVertex; first + 4 <= c.firstVertex + c.vertexCount; first += 4) {
            const Vertex* quad = vertices.data() + first;
            // A plain panel standing upright is a rectangle fill, the cheapest thing to draw.
            if (!c.texture) {
                if (auto rect = UprightRect(quad)) {
                    context.FillRect(*rect, quad[0].color);
                    continue;
                }
            }
            // Handed over from the top-left corner, so the first edge runs along the texture's
            // u axis: the renderer then takes its fast copy path for upright rectangles.
            static constexpr uint32_t ORDER[4] = {1, 2, 3, 0};
            static constexpr Vec2 SOLID_UVS[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            std::array<Vec2, 4> corners, uvs;
            for (uint32_t i = 0; i < 4; ++i) {
                const Vertex& v = quad[ORDER[i]];
                corners[i] = v.position;
                uvs[i] = c.texture ? v.uv : SOLID_UVS[i];
            }
            // One colour is enough, as AddQuad gives all four vertices the same.
            context.DrawQuad(c.texture ? *c.texture : white, corners, uvs, quad[0].color);
        }
    }
}

}  // namespace engine
