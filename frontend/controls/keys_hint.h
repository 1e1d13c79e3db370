#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace moonhop {

/// The keys, shown once in a short strip the first time the keyboard is used: a player who
/// reaches for it learns at once that Space aims and Tab walks the menus.
class KeysHint : public engine::Component {
public:
    static constexpr std::string_view SHOWN_KEY = "KeysHintShown";
    static constexpr float SHOW_SECONDS = 6;  // real time: slow motion must not stretch it

    engine::Ref<engine::GameObject> strip;

    void OnUpdate() override;

private:
    float shownFor = -1;  // below zero: not showing
};

}  // namespace moonhop
