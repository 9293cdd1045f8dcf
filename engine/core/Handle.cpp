/*
 * Clears the shared token on destruction, since handles may outlive the object.
 */
#include "engine/core/Handle.h"

namespace engine {

Object::Object() : token_(std::make_shared<LifeToken>()) { token_->object = this; }

Object::~Object() { token_->object = nullptr; }

}  // namespace engine
