/*
 * Builds small scenes and checks the RenderFrame made from them: which sub-meshes become items,
 * and how camera, light, fog and overlays arrive in it. The fixture sets up the screen size and
 * main camera, then a test adds props, calls Build and reads the returned frame. The renderer and
 * its settings are reached through static calls, so a test changes them in place and builds again
 * to see the effect. Only the last test draws, through a device on an offscreen window.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/core/Screen.h"

using namespace engine;

namespace {

class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(540, 960);
        GameObject& eye = GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        // Ten units back on z: props near the origin are in view, and one at z = -30 is behind the
        // camera.
        eye.transform().SetPosition({0, 0, -10});
    }
    // Adds a box with a single material slot. Props share one mesh, so in the culling test they
    // differ only in position, parent and enabled state.
    MeshRenderer& Prop(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        go.transform().SetPosition(at);
        return go.AddComponent<MeshRenderer>(box, Material::Colored(Color::red()));
    }
    RenderFrame Build() {
        RenderFrame f;
        SceneRenderer::Current().Build(f);
        return f;
    }

    // Declared first, so it exists before SetUp creates objects and is destroyed after the members
    // below it.
    Engine engine;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> box = std::make_shared<Mesh>(Mesh::Box());
};

}  // namespace

TEST_F(SceneRendererTest, CollectsVisibleRenderersOfActiveObjectsOnly) {
    MeshRenderer& a = Prop("a", {0, 0, 0});
    GameObject& group = GameObject::Create("group");
    MeshRenderer& b = Prop("b", {1, 0, 5}, &group);
    Prop("behind", {0, 0, -30});
    Prop("far to the side", {500, 0, 0});
    MeshRenderer& off = Prop("off", {0, 1, 0});
    off.SetEnabled(false);
    RenderFrame f = Build();
    ASSERT_EQ(f.items.size(), 2u);
    // These are "behind" and "far to the side"; the disabled "off" is left out without counting as
    // culled.
    EXPECT_EQ(SceneRenderer::Current().culledLastFrame(), 2);
    EXPECT_EQ(f.items[0].material, a.material());
    // The translation sits at first index 3, so [3][2] is b's z of 5.
    EXPECT_NEAR(f.items[1].model.m[3][2], 5, 1e-5) << "the model matrix places b";
    group.SetActive(false);
    EXPECT_EQ(Build().items.size(), 1u);
    GameObject::Destroy(&a.gameObject());
    // The check waits for a step, so it holds even if a destroyed object stays until the end of
    // the frame.
    engine.Step();
    EXPECT_TRUE(Build().items.empty());
    (void)b;
}

TEST_F(SceneRendererTest, MaterialSlotsDecideWhichSubMeshesAreDrawnAndCanBeSwapped) {
    // The last value of a part is its sub-mesh, 0 and 1, which keeps the two boxes separately
    // drawable after they are combined.
    Mesh::Part parts[] = {{box.get(), Matrix4x4::Identity(), std::nullopt, 0},
                          {box.get(), Matrix4x4::TRS({0, 2, 0}, Quaternion::identity(), Vector3::one()), std::nullopt, 1}};
    auto twoParts = std::make_shared<Mesh>(Mesh::Combine(parts));
    MeshRenderer& r = Prop("alien", {0, 0, 0});
    r.mesh = twoParts;
    EXPECT_EQ(Build().items.size(), 1u) << "only the first sub-mesh has a slot";
    r.materials.push_back(Material::Colored(Color::white()));
    EXPECT_EQ(Build().items.size(), 2u);
    auto hit = Material::Colored(Color::black());
    // Swaps slot 0 only; slot 1 keeps its material, so there are still two items.
    r.SetMaterial(hit);
    RenderFrame f = Build();
    EXPECT_EQ(f.items[0].material, hit.get());
    EXPECT_EQ(f.items[0].subMesh, 0);
    EXPECT_EQ(f.items[1].subMesh, 1);
    r.materials.clear();
    EXPECT_TRUE(Build().items.empty()) << "a renderer without slots draws nothing";
}

TEST_F(SceneRendererTest, CameraLightAndSettingsReachTheFrame) {
    camera->fieldOfView = 20;
    GameObject& sun = GameObject::Create("sun");
    sun.transform().SetRotation(Quaternion::Euler(90, 0, 0));  // pointing straight down
    Light& light = sun.AddComponent<Light>();
    light.intensity = 0.7f;
    RenderSettings::Current().fog = true;
    RenderSettings::Current().fogEndDistance = 123;
    RenderFrame f = Build();
    EXPECT_TRUE(f.draw3D);
    EXPECT_EQ(f.width, 540);
    EXPECT_EQ(f.height, 960);
    EXPECT_EQ(f.camera.fieldOfView, 20);
    // The 90 degree turn about x takes the forward axis +z to -y, hence -1.
    EXPECT_NEAR(f.light.direction.y, -1, 1e-5);
    EXPECT_EQ(f.light.intensity, 0.7f);
    EXPECT_TRUE(f.fog.enabled);
    EXPECT_EQ(f.fog.end, 123);
    sun.SetActive(false);
    EXPECT_EQ(Build().light.intensity, 0) << "no light left: ambient only";
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = Color::red();
    EXPECT_EQ(Build().sky.horizon, Color::red());
    // Without an active camera the frame is still built, but asks for no 3D drawing.
    camera->gameObject().SetActive(false);
    EXPECT_FALSE(Build().draw3D);
}

TEST_F(SceneRendererTest, OverlaysAppendAfterTheSceneInOrderUntilRemoved) {
    std::vector<int> calls;
    auto& sr = SceneRenderer::Current();
    int first = sr.AddOverlay([&](RenderFrame& f) {
        calls.push_back(1);
        f.ui.push_back(UiQuad{});
    });
    // Records the number of quads already in the frame plus 10: 11 shows that the first overlay
    // ran before it, 10 that the first one is gone.
    sr.AddOverlay([&](RenderFrame& f) {
        calls.push_back(static_cast<int>(f.ui.size()) + 10);
    });
    Build();
    EXPECT_EQ(calls, (std::vector<int>{1, 11}));
    sr.RemoveOverlay(first);
    calls.clear();
    EXPECT_TRUE(Build().ui.empty());
    EXPECT_EQ(calls, (std::vector<int>{10}));
}

TEST_F(SceneRendererTest, AttachedDeviceDrawsEachFrameAndTakesScreenshots) {
    WindowOptions options;
    options.offscreen = true;
    options.width = 54;
    options.height = 96;
    std::string error;
    auto window = Window::Create(options, &error);
    // A machine without GL skips the test, but once a window exists, a device that cannot be
    // created is a failure.
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    auto device = RenderDevice::Create(&error);
    ASSERT_TRUE(device) << error;
    Screen::SetResolution(window->drawableWidth(), window->drawableHeight());
    auto& sr = SceneRenderer::Current();
    EXPECT_FALSE(sr.Screenshot()) << "nothing to read without a device";
    Prop("box", {0, 0, 0}).transform().SetLocalScale({4, 4, 4});
    sr.Attach(device.get());
    engine.Step();
    EXPECT_EQ(device->LastStats().triangles, 12);
    auto shot = sr.Screenshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 54);
    const Color centre = shot->GetPixel(27, 48);
    EXPECT_GT(centre.r, centre.b + 0.2f) << "the red box fills the centre";
    // Detach while the device still exists: it is a local of this test and is destroyed before the
    // fixture's engine.
    sr.Attach(nullptr);
}
