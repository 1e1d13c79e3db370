#pragma once
#include <vector>

#include "engine/render/fan_spans.h"
#include "engine/render/renderable.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace engine {

/// The RenderContext on SDL2's renderer. Internal to engine/render.
class SdlRenderContext final : public RenderContext {
public:
    explicit SdlRenderContext(SDL_Renderer* renderer);
    // Defined in the source file, where SDL_Vertex is complete, as destroying vertexBuffer
    // requires.
    ~SdlRenderContext() override;

    void DrawQuad(const Texture& texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                  Color tint) override;
    void DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       const Texture* texture, Rect region) override;
    void PushClip(Rect screenRect) override;
    void PopClip() override;

    void Begin(Vec2 screenPixels, const Camera* cam, const Affine& transform);
    /// Clears the frame, unless what is drawn first covers all of it with opaque pixels.
    void Clear(Color color);
    /// Makes a clear still waiting on the first draw; before the frame's pixels are read.
    void Flush();
    SDL_Renderer* Renderer() const { return renderer; }
    int DrawCalls() const { return drawCalls; }
    void ResetDrawCalls() { drawCalls = 0; }

private:
    bool TryFillRect(const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    bool TryFillFan(const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    bool TryCopyRect(const Texture& texture, const std::array<Vec2, 4>& s, const std::array<Vec2, 4>& uvs, Color tint);
    void ApplyClip();

    SDL_Renderer* renderer;
    std::vector<SDL_Vertex> vertexBuffer;
    std::vector<Rect> clips;
    FanSpans fan;
    bool clearPending = false;
    Color pendingClear;
    int drawCalls = 0;
};

}  // namespace engine
