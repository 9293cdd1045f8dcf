/*
 * Checks which camera counts as the main one, and the mapping between screen pixels and world
 * points in both directions. The fixture fixes a portrait screen of 1080 by 1920, so (540, 960) is
 * its centre in the tests below, and puts cameras on game objects made while its engine lives.
 * Screen points carry pixels in x and y, counted from the bottom left, and the depth in front of
 * the camera in z.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/core/Screen.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetResolution(1080, 1920); }
    Camera& MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
        GameObject& go = GameObject::Create(name);
        go.SetTag(tag);
        return go.AddComponent<Camera>();
    }
    Engine engine;
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndForgetsDisabledAndDestroyedOnes) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& plain = MakeCamera("plain");
    EXPECT_EQ(Camera::main(), &plain);
    Camera& tagged = MakeCamera("tagged", "MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &plain);
    tagged.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &plain);
    GameObject::Destroy(&plain.gameObject());
    // The step comes before the checks so that the destruction has taken effect. The tagged camera
    // still exists but is disabled, so the empty list also shows that disabled cameras are left
    // out of it.
    engine.Step();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, RayThroughTheScreenCentreRunsAlongTheViewAndYZeroIsTheBottom) {
    Camera& cam = MakeCamera("eye", "MainCamera");
    cam.transform().SetPosition({1, 2, 3});
    cam.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
    Ray centre = cam.ScreenPointToRay({540, 960, 0});
    ExpectNear(centre.direction, {1, 0, 0});
    ExpectNear(centre.origin, Vector3{1, 2, 3} + Vector3{cam.nearClipPlane, 0, 0});
    EXPECT_LT(cam.ScreenPointToRay({540, 0, 0}).direction.y, -0.3f) << "the bottom edge looks down";
    EXPECT_GT(cam.ScreenPointToRay({540, 1920, 0}).direction.y, 0.3f);
    EXPECT_LT(cam.ScreenPointToRay({1080, 960, 0}).direction.z, -0.1f) << "the right edge looks to the right (-z here)";
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripAtEveryFieldOfView) {
    Camera& cam = MakeCamera("eye");
    cam.transform().SetPosition({0, 10, -20});
    cam.transform().SetRotation(Quaternion::Euler(15, -30, 0));
    for (float fov : {60.0f, 20.0f}) {
        SCOPED_TRACE(fov);
        cam.fieldOfView = fov;
        for (Vector3 screen : {Vector3{540, 960, 50}, Vector3{10, 1900, 5}, Vector3{1000, 30, 300}}) {
            Vector3 world = cam.ScreenToWorldPoint(screen);
            ExpectNear(cam.WorldToScreenPoint(world), screen, 0.05f);
            Ray ray = cam.ScreenPointToRay(screen);
            // Every point on the ray must land on the pixel it was shot through, whatever its
            // distance, so x and y are compared but not z, which is the depth of the point chosen.
            Vector3 projected = cam.WorldToScreenPoint(ray.GetPoint(40));
            EXPECT_NEAR(projected.x, screen.x, 0.05f);
            EXPECT_NEAR(projected.y, screen.y, 0.05f);
        }
    }
    // A narrower view spreads the same angle over more pixels (the scope's zoom).
    const Vector3 ahead = cam.transform().position() + cam.transform().forward() * 100 + cam.transform().right() * 10;
    cam.fieldOfView = 60;
    const float wide = cam.WorldToScreenPoint(ahead).x - 540;
    cam.fieldOfView = 20;
    // The offset from the centre column 540 grows as 1 / tan(fov / 2): from 60 to 20 degrees that
    // is 0.577 / 0.176, about 3.3 times, so 2.5 leaves a margin.
    EXPECT_GT(cam.WorldToScreenPoint(ahead).x - 540, wide * 2.5f);
    EXPECT_LT(cam.WorldToScreenPoint(cam.transform().position() - cam.transform().forward()).z, 0) << "behind";
}
