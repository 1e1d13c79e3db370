#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace moonhop {

/// Shrinks its label's font just enough for the text to fit the label's box, whenever the
/// text or the language changes: translations run longer than the words a layout was
/// drawn for, and a clipped word is worse than a slightly smaller one.
class LabelFitter : public engine::Component {
public:
    /// The size the layout asks for; the label never grows beyond it.
    float designSize = 40;
    /// How far the last fit shrank the font (1 = not at all).
    float Shrink() const { return shrink; }

    void OnLateUpdate() override { Fit(); }
    /// Fits now if the text changed since the last fit.
    void Fit();
    /// Fits again at the next chance, whatever changed.
    void Refit() { fittedWidth = -1; }

private:
    std::string fittedText;
    float fittedWidth = -1;
    float shrink = 1;
};

}  // namespace moonhop
