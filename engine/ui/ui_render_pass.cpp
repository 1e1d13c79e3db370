#include "engine/ui/ui_render_pass.h"

#include <memory>

#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

namespace {
// What the pass keeps between frames: its buffers and the texture solid rectangles use.
struct UiPassState {
    RenderSystem* owner = nullptr;
    int passId = 0;
    UiDrawList list;
    std::shared_ptr<Texture> white;
};

UiPassState& State() {
    static UiPassState state;
    return state;
}

void DrawCanvases(RenderContext& context) {
    UiPassState& s = State();
    s.list.Clear();
    for (Canvas* canvas : Canvas::Sorted()) {
        canvas->UpdateLayout();
        canvas->Draw(s.list);
    }
    s.list.Submit(context, *s.white);
}
}  // namespace

void EnsureUiRenderPass() {
    RenderSystem* render = RenderSystem::Current();
    UiPassState& s = State();
    if (!render || render == s.owner) return;
    if (!s.white) {
        s.white = Texture::Solid(4, 4, Color::White(), "ui_white");
        s.white->SetSmooth(false);  // stretched without filtering: the renderer's fast path
    }
    s.owner = render;
    s.passId = render->AddScreenPass(UI_SCREEN_PASS_ORDER, [render](RenderContext& context) {
        // A render system made later at the same address must register afresh.
        if (State().owner == render) DrawCanvases(context);
    });
}

}  // namespace engine
