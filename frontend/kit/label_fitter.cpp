/*
 * Measures the text at designSize and scales the font by the tighter of the width and height
 * ratios. The last text and box width are remembered, so an unchanged label costs only a
 * comparison.
 */
#include "frontend/kit/label_fitter.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

namespace moonhop {

namespace {
// Room for rounding in the text layout, so a fitted label is not re-fitted each frame.
constexpr float SLACK = 0.98f;
}  // namespace

void LabelFitter::Fit() {
    auto* label = GetComponent<engine::UiText>();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!label || !rect) return;
    engine::Vec2 box = rect->Size();
    // Height is not compared: a box that changes only in height needs Refit, whose -1 matches no
    // real width.
    if (label->Text() == fittedText && box.x == fittedWidth) return;
    fittedText = label->Text();
    fittedWidth = box.x;
    label->SetFontSize(designSize);
    shrink = 1;
    if (fittedText.empty()) return;
    engine::Vec2 need = label->PreferredSize();
    float scale = 1;
    if (need.x > box.x && need.x > 0) scale = std::min(scale, box.x / need.x);
    if (need.y > box.y && need.y > 0) scale = std::min(scale, box.y / need.y);
    if (scale < 1) {
        // Text 500 wide in a 400-wide box gives 0.8 * 0.98 = 0.784, so size 40 becomes 31.36.
        shrink = scale * SLACK;
        label->SetFontSize(designSize * shrink);
    }
}

}  // namespace moonhop
