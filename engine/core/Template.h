// A template is a builder: creating a copy of it makes a new object named "<name>(Clone)" and
// runs the builder on it, which adds children, components and their settings.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/WorkStep.h"

namespace engine {

class GameObject;

struct Template {
    std::string name;                           // the last element of its resource path
    std::function<void(GameObject& root)> build;
    // Optional, for templates slow to copy (a level): the steps of the work that makes the next
    // copy quick, for a loading screen to run before it is needed. The copy is the same either
    // way; one made without it does the work itself.
    std::function<WorkStep()> prepare = nullptr;
};

using TemplatePtr = std::shared_ptr<const Template>;

}  // namespace engine
