#pragma once
#include <string>

namespace engine {

/// What a localized term writes into: any text component (world text, UI text) implements
/// it, so a term binding finds its text on the same object without knowing its kind.
class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual void SetText(std::string text) = 0;
    virtual const std::string& Text() const = 0;
};

}  // namespace engine
