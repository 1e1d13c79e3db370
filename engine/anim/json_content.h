#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Loading helpers shared by the animation data files (controllers, skeletons): a content
// problem is thrown inside the loader only and turned into one reported message.
namespace engine::anim_content {

struct ContentError {
    std::string message;
};

[[noreturn]] inline void Fail(std::string message) { throw ContentError{std::move(message)}; }

/// Runs `load`; a content or JSON error is handed to `report` and gives a null result.
template <class T, class Load, class Report>
std::shared_ptr<const T> Guarded(Load&& load, Report&& report) {
    try {
        return load();
    } catch (const ContentError& e) {
        report(e.message);
    } catch (const nlohmann::json::exception& e) {
        report(e.what());
    }
    return nullptr;
}

/// Parses `text` and hands the document to `fromJson`; malformed JSON is reported.
template <class T, class FromJson, class Report>
std::shared_ptr<const T> FromText(std::string_view text, FromJson&& fromJson, Report&& report) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        report("not valid JSON");
        return nullptr;
    }
    return fromJson(j);
}

}  // namespace engine::anim_content
