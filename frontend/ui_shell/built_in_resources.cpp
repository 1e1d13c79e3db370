/*
 * Keeps one shared list of templates looked up by name, where registering a name again replaces
 * the earlier template.
 */
#include "frontend/ui_shell/built_in_resources.h"

#include <vector>

namespace moonhop {

namespace {
std::vector<engine::Template>& Table() {
    // Created on first use, so registration does not depend on static initialisation order.
    static std::vector<engine::Template> table;
    return table;
}
}  // namespace

void BuiltInResources::Register(engine::Template source) {
    Unregister(source.name);
    Table().push_back(std::move(source));
}

void BuiltInResources::Unregister(std::string_view name) {
    std::erase_if(Table(), [&](const engine::Template& t) { return t.name == name; });
}

// The pointer leads into the vector, so it holds only until the next Register or Unregister.
const engine::Template* BuiltInResources::Find(std::string_view name) {
    for (const auto& t : Table()) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

}  // namespace moonhop
