/*
 * Turns its object each frame by an angle scaled to frame time.
 */
#include "Scripts/Props/RotateObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

void RotateObject::Update() { transform().Rotate(Vector3::up(), rotateSpeed * Time::deltaTime(), Space::Self); }
