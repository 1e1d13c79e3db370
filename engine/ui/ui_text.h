#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/text/text_image.h"
#include "engine/text/text_target.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// A text laid out in its rectangle, in any of the game's scripts. It is drawn at the
/// screen's own pixel size (sharp on every shape) and re-rendered only when the text,
/// its style or the screen scale change; colour and alpha are a tint.
/// SetTerm binds a localization term, which follows every language change.
class UiText : public Graphic, public TextTarget {
public:
    UiText() { SetRaycastTarget(false); }  // labels let their button take the touch

    void SetText(std::string value) override { text = std::move(value); }
    const std::string& Text() const override { return text; }
    /// Shows the term's translation, now and after every language change.
    void SetTerm(const std::string& term);

    float FontSize() const { return fontSize; }
    /// Every text's size is multiplied by this: the player's larger-text setting.
    static void SetSizeFactor(float factor) { sizeFactor = factor; }
    static float SizeFactor() { return sizeFactor; }
    /// Off for texts that are not the game's own (an advertisement's): they keep their size.
    bool followsSizeFactor = true;
    void SetFontSize(float size) { fontSize = size; }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor anchor) { alignment = anchor; }
    /// Wraps at the rectangle's width; otherwise each line runs on.
    bool wrap = true;
    float lineSpacing = 1;

    /// Size of the laid-out text in canvas units (for layouts that fit the longest text).
    Vec2 PreferredSize() const;

    const Texture* MainTexture() const override;
    void Populate(UiDrawList& list, Color drawColor) const override;

private:
    float PixelsPerUnit() const;
    /// Lays the text out again if it or its style changed; measuring needs no more.
    void LayOut() const;
    /// Brings the cached pixels and texture up to date.
    void Refresh() const;

    static inline float sizeFactor = 1;
    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::Center;
    mutable TextImage image;
    mutable std::shared_ptr<Texture> texture;
    mutable uint32_t uploadedVersion = 0;
    mutable float renderedScale = 1;
};

}  // namespace engine
