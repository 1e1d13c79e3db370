/*
 * Builds rectangles, gradients, polygons and meshes as triangle lists in local space, and moves
 * them to world space on each draw. The setters replace vertices, indices, texture and isQuad
 * together, because Draw reads them as one shape: isQuad with a texture selects DrawQuad, anything
 * else DrawTriangles. Polygons are filled by cutting off one convex corner at a time.
 */
#include "engine/render/shape_renderer.h"

#include <cmath>

#include "engine/core/object.h"

namespace engine {

namespace {
// Size (4, 2) with pivot (0.5, 0.5) gives (-2, -1), (2, -1), (2, 1), (-2, 1). The setters'
// colours, uvs and index lists rely on this order.
void QuadCorners(Vec2 size, Vec2 pivot, Vec2 out[4]) {
    float l = -pivot.x * size.x, b = -pivot.y * size.y;
    out[0] = {l, b};
    out[1] = {l + size.x, b};
    out[2] = {l + size.x, b + size.y};
    out[3] = {l, b + size.y};
}

// Shoelace sum, positive for counterclockwise points with y up.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a * 0.5f;
}

float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Expects a counterclockwise triangle. Points on an edge count as inside, so a corner touching
    // a candidate ear blocks it.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

// Success appends n - 2 triangles. On failure those cut so far stay in out, so the caller must
// discard them.
bool TriangulatePolygon(const std::vector<Vec2>& points, std::vector<int>& out) {
    int n = static_cast<int>(points.size());
    if (n < 3) return false;
    std::vector<int> ring(static_cast<size_t>(n));
    bool ccw = SignedArea(points) > 0;
    // Walking the ring counterclockwise makes a positive Cross mean a convex corner for either
    // input winding.
    for (int i = 0; i < n; ++i) ring[static_cast<size_t>(i)] = ccw ? i : n - 1 - i;
    int guard = n * n;
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
            Vec2 a = points[static_cast<size_t>(ia)], b = points[static_cast<size_t>(ib)],
                 c = points[static_cast<size_t>(ic)];
            if (Cross(a, b, c) <= 0) continue;  // reflex corner
            bool empty = true;
            for (int k : ring) {
                if (k == ia || k == ib || k == ic) continue;
                if (InTriangle(points[static_cast<size_t>(k)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // A full round without an ear leaves the ring unchanged, so further rounds would fail too.
        if (!clipped) return false;
    }
    if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return ring.size() == 3;
}

void ShapeRenderer::SetRect(Vec2 size, Color fill, Vec2 pivot) {
    Color corners[4] = {fill, fill, fill, fill};
    SetCornerColors(size, corners, pivot);
}

void ShapeRenderer::SetCornerColors(Vec2 size, const Color corners[4], Vec2 pivot) {
    Vec2 p[4];
    QuadCorners(size, pivot, p);
    vertices.clear();
    for (int i = 0; i < 4; ++i) vertices.push_back({p[i], corners[i], {}});
    indices = {0, 1, 2, 0, 2, 3};
    texture = nullptr;
    // Four colours do not fit DrawQuad's single tint, so this goes out as triangles; with equal
    // corners the context may still fill it as a rectangle.
    isQuad = false;
}

void ShapeRenderer::SetVerticalGradient(Vec2 size, Color top, Color bottom, Vec2 pivot) {
    Vec2 p[4];
    QuadCorners(size, pivot, p);
    texture = BakeVerticalGradient(top, bottom);
    // Row 0 of the baked texture holds the top colour, so v runs from 1 at the bottom to 0 at the
    // top.
    vertices = {{p[0], Color::White(), {0, 1}},
                {p[1], Color::White(), {1, 1}},
                {p[2], Color::White(), {1, 0}},
                {p[3], Color::White(), {0, 0}}};
    indices = {0, 1, 2, 0, 2, 3};
    isQuad = true;
}

bool ShapeRenderer::SetPolygon(const std::vector<Vec2>& points, Color fill) {
    vertices.clear();
    indices.clear();
    texture = nullptr;
    isQuad = false;
    if (!TriangulatePolygon(points, indices)) {
        indices.clear();
        return false;
    }
    for (Vec2 p : points) vertices.push_back({p, fill, {}});
    return true;
}

void ShapeRenderer::SetMesh(std::vector<Vertex> v, std::vector<int> i, std::shared_ptr<Texture> t) {
    vertices = std::move(v);
    indices = std::move(i);
    texture = std::move(t);
    isQuad = false;
}

std::shared_ptr<Texture> ShapeRenderer::BakeVerticalGradient(Color top, Color bottom, int rows) {
    // At least two rows keep the divisor rows - 1 above zero; the first row gets exactly top and
    // the last bottom.
    rows = std::max(rows, 2);
    std::vector<uint8_t> pixels(static_cast<size_t>(rows) * 4);
    for (int y = 0; y < rows; ++y) {
        Color c = Color::Lerp(top, bottom, static_cast<float>(y) / static_cast<float>(rows - 1));
        float ch[4] = {c.r, c.g, c.b, c.a};
        for (int k = 0; k < 4; ++k)
            pixels[static_cast<size_t>(y * 4 + k)] = static_cast<uint8_t>(mathf::Clamp01(ch[k]) * 255.0f + 0.5f);
    }
    return Texture::FromPixels(1, rows, pixels.data(), "gradient");
}

void ShapeRenderer::Draw(RenderContext& context) {
    if (vertices.empty() || color.a <= 0) return;
    Affine m = transform().LocalToWorld();
    if (isQuad && texture) {
        std::array<Vec2, 4> corners, uvs;
        for (int i = 0; i < 4; ++i) {
            corners[static_cast<size_t>(i)] = m.Apply(vertices[static_cast<size_t>(i)].position);
            uvs[static_cast<size_t>(i)] = vertices[static_cast<size_t>(i)].uv;
        }
        context.DrawQuad(*texture, corners, uvs, color);
        return;
    }
    scratch.resize(vertices.size());
    // The stored vertices stay local, so moving or recolouring the object needs no rebuild.
    for (size_t i = 0; i < vertices.size(); ++i) {
        scratch[i] = {m.Apply(vertices[i].position), vertices[i].color * color, vertices[i].uv};
    }
    context.DrawTriangles(scratch.data(), static_cast<int>(scratch.size()), indices.data(),
                          static_cast<int>(indices.size()), texture.get());
}

}  // namespace engine
