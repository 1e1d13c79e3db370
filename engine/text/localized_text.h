#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/text/localization.h"

namespace engine {

class TextTarget;

/// A term bound to the text on the same object: the text shows the term's translation
/// with its parameters, and follows every change of language while the component is live.
/// (Changes made while it was disabled are caught up when it is enabled again.)
class LocalizedText : public Component {
public:
    void SetTerm(std::string term);
    const std::string& Term() const { return term; }
    /// Sets (or replaces) one named parameter, e.g. "VALUE" for "{VALUE}".
    void SetParameter(const std::string& name, std::string value);
    void ClearParameters();
    const TermParams& Parameters() const { return params; }
    /// Writes into this target instead of the object's own text component.
    void SetTarget(TextTarget* target) { explicitTarget = target; }

    /// Translates and writes the text now.
    void Apply();

    void OnEnable() override;
    /// Applies once more in case the text component was added after this one.
    void OnStart() override { Apply(); }
    void OnDisable() override;

private:
    TextTarget* Target() const;

    std::string term;
    TermParams params;
    TextTarget* explicitTarget = nullptr;
    Signal<>::Id subscription = 0;
};

}  // namespace engine
