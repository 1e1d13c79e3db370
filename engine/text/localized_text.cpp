/*
 * Keeps a text target showing a translated term. The setters for term and parameters store their
 * value and call Apply, which translates afresh; between OnEnable and OnDisable a subscription to
 * the language signal calls it as well.
 */
#include "engine/text/localized_text.h"

#include "engine/core/object.h"
#include "engine/text/text_target.h"

namespace engine {

void LocalizedText::SetTerm(std::string value) {
    term = std::move(value);
    Apply();
}

void LocalizedText::SetParameter(const std::string& name, std::string value) {
    for (auto& [key, v] : params) {
        if (key == name) {
            v = std::move(value);
            Apply();
            return;
        }
    }
    params.emplace_back(name, std::move(value));
    Apply();
}

void LocalizedText::ClearParameters() {
    params.clear();
    Apply();
}

TextTarget* LocalizedText::Target() const {
    return explicitTarget ? explicitTarget : Object().GetComponent<TextTarget>();
}

void LocalizedText::Apply() {
    // An empty term leaves the target's text untouched.
    if (term.empty()) return;
    if (TextTarget* target = Target()) target->SetText(Localization::Instance().Translate(term, params));
}

void LocalizedText::OnEnable() {
    // Zero means not subscribed, so enabling twice does not subscribe twice.
    if (subscription == 0) subscription = Localization::Instance().LanguageChanged().Subscribe([this] { Apply(); });
    Apply();
}

void LocalizedText::OnDisable() {
    if (subscription != 0) Localization::Instance().LanguageChanged().Unsubscribe(subscription);
    subscription = 0;
}

}  // namespace engine
