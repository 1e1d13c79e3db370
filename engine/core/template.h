#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

/// A recipe for an object tree: Instantiate creates a root named after the template and
/// lets the recipe fill it. Copies start as the recipe leaves them (active or not).
/// Components see the whole finished tree in OnCreate.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);

}  // namespace engine
