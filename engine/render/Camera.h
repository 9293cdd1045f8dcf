// The scene's eye: a perspective camera looking along its transform's +z axis, drawn over the
// whole screen. Screen points are pixels with x = 0 at the left and y = 0 at the BOTTOM edge
// (Screen::width() x Screen::height()); z of a screen point is the distance in front of the camera.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SceneRenderer;

enum class CameraClear { Sky, SolidColor };

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees; may change every frame (the scope's zoom)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClear clearFlags = CameraClear::Sky;  // SolidColor: backgroundColor instead of the sky
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    // Among the cameras tagged "MainCamera" the one of the highest depth is the main one: a
    // camera that follows something for a moment (a bullet) takes over and hands back by going.
    int depth = 0;

    // The enabled camera of the highest depth on an active object tagged "MainCamera" (the
    // first enabled of equal depths), else the first enabled camera; nullptr when there is none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // [Screen and world]
    Ray ScreenPointToRay(Vector3 screenPoint) const;  // origin on the near plane
    Vector3 WorldToScreenPoint(Vector3 world) const;  // z < 0: behind the camera
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    SceneRenderer* registeredWith_ = nullptr;
};

}  // namespace engine
