// A template is a builder: creating a copy of it makes a new object named "<name>(Clone)" and
// runs the builder on it, which adds children, components and their settings.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

struct Template {
    std::string name;                           // the last element of its resource path
    std::function<void(GameObject& root)> build;
};

using TemplatePtr = std::shared_ptr<const Template>;

}  // namespace engine
