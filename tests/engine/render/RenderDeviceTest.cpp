// Draws real frames through the offscreen SDL driver (Mesa's software GL in CI) and reads them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/core/Debug.h"
#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"

using namespace engine;

namespace {

constexpr int kSize = 128;

class RenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions options;
        options.offscreen = true;
        options.width = kSize;
        options.height = kSize;
        options.msaaSamples = 0;  // as the game asks: antialiasing is the renderer's
        std::string error;
        window = Window::Create(options, &error);
        if (!window) GTEST_SKIP() << "no GL context: " << error;
        device = RenderDevice::Create(&error);
        ASSERT_TRUE(device) << error;
    }

    // A camera up at (0, 3, -5) looking at the origin, a light from above and behind the camera.
    RenderFrame Frame() const {
        RenderFrame f;
        f.width = window->drawableWidth();
        f.height = window->drawableHeight();
        f.camera.position = {0, 3, -5};
        Quaternion look = Quaternion::LookRotation(Vector3{0, 0, 0} - f.camera.position);
        f.camera.view = ViewMatrix(f.camera.position, look);
        f.camera.fieldOfView = 50;
        f.light.direction = {0.2f, -1, 0.6f};
        f.sky = {Color{0.1f, 0.2f, 0.9f}, Color{0.6f, 0.8f, 1.0f}, Color{0.3f, 0.3f, 0.3f}};
        return f;
    }

    Image Draw(const RenderFrame& f) {
        device->Render(f);
        return device->Screenshot();
    }

    static Color At(const Image& img, int x, int yFromBottom) { return img.GetPixel(x, img.height - 1 - yFromBottom); }
    static float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

    std::unique_ptr<Window> window;
    std::unique_ptr<RenderDevice> device;
};

}  // namespace

TEST_F(RenderDeviceTest, LitBoxUnderASkyIsVisibleAndShaded) {
    Mesh box = Mesh::Box({2, 2, 2});
    auto red = Material::Colored({0.9f, 0.2f, 0.1f});
    RenderFrame f = Frame();
    f.items.push_back({&box, 0, red.get(), Matrix4x4::Identity()});
    Image shot = Draw(f);
    ASSERT_EQ(shot.width, kSize);
    ASSERT_EQ(shot.height, kSize);

    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < shot.pixels.size(); i += 4)
        colours.insert(shot.pixels[i] | shot.pixels[i + 1] << 8 | shot.pixels[i + 2] << 16);
    EXPECT_GT(colours.size(), 8u) << "a blank or flat frame";

    const Color centre = At(shot, kSize / 2, kSize / 2);
    const Color topSky = At(shot, 2, kSize - 2);
    EXPECT_GT(centre.r, centre.b + 0.2f) << "the box is red";
    EXPECT_GT(topSky.b, topSky.r + 0.2f) << "the sky is blue";
    EXPECT_GT(Distance(centre, topSky), 0.5f);
    // The top face catches the light from above; the front face is turned more away from it.
    const Color top = At(shot, kSize / 2, kSize / 2 + kSize / 5);
    EXPECT_GT(top.r, centre.r + 0.05f) << "top " << top.r << " front " << centre.r;
    EXPECT_EQ(device->LastStats().triangles, 12);
}

TEST_F(RenderDeviceTest, FrontFacesSurviveCullingAndMirroredModelsToo) {
    // A plane turned to face the camera: wound the wrong way it would be culled.
    Mesh plane = Mesh::Plane({3, 3});
    auto green = Material::Colored({0.1f, 0.9f, 0.1f});
    green->unlit = true;
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        RenderFrame f = Frame();
        f.camera.position = {0, 0, -5};
        f.camera.view = ViewMatrix(f.camera.position, Quaternion::identity());
        f.items.push_back({&plane, 0, green.get(), Matrix4x4::TRS({}, Quaternion::Euler(-90, 0, 0), {mirror, 1, 1})});
        const Color centre = At(Draw(f), kSize / 2, kSize / 2);
        EXPECT_NEAR(centre.g, 0.9f, 0.02f);
        EXPECT_NEAR(centre.r, 0.1f, 0.02f);
    }
}

TEST_F(RenderDeviceTest, FogEmissionAndTransparencyChangeTheColour) {
    Mesh box = Mesh::Box({2, 2, 2});
    auto grey = Material::Colored({0.5f, 0.5f, 0.5f});
    auto glowing = Material::Colored({0.5f, 0.5f, 0.5f});
    glowing->emission = {0.4f, 0, 0};
    auto glass = Material::Colored({0, 0, 1, 0.5f});
    glass->transparent = true;
    glass->unlit = true;

    auto centreWith = [&](const Material* m, bool fog) {
        RenderFrame f = Frame();
        f.fog = {fog, Color{1, 1, 0}, 0, 6};
        f.items.push_back({&box, 0, grey.get(), Matrix4x4::Identity()});
        // A small box on the line of sight, between the camera and the grey one.
        if (m) f.items.push_back({&box, 0, m, Matrix4x4::TRS({0, 0.9f, -1.5f}, Quaternion::identity(), {0.5f, 0.5f, 0.5f})});
        return At(Draw(f), kSize / 2, kSize / 2);
    };
    const Color plain = centreWith(nullptr, false);
    const Color fogged = centreWith(nullptr, true);
    EXPECT_GT(fogged.r - fogged.b, 0.3f) << "yellow fog over a grey box";
    const Color glow = centreWith(glowing.get(), false);
    EXPECT_NEAR(glow.r - glow.g, 0.4f, 0.03f);
    const Color behindGlass = centreWith(glass.get(), false);
    EXPECT_NEAR(behindGlass.b, plain.b * 0.5f + 0.5f, 0.03f);
    EXPECT_NEAR(behindGlass.r, plain.r * 0.5f, 0.03f);
}

// A mipmapped picture seen small is read from its smaller levels: every level must be there
// (a missing one makes the texture read as black) and be the average of the one above.
TEST_F(RenderDeviceTest, AMipmappedCheckerSeenFromAfarIsTheAverageGrey) {
    auto checker = std::make_shared<Image>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) checker->SetPixel(x, y, (x + y) % 2 ? Color::white() : Color::black());
    checker->mipmaps = true;
    checker->repeat = true;
    auto mat = Material::Colored(Color::white());
    mat->texture = checker;
    mat->unlit = true;
    Mesh box = Mesh::Box({1, 1, 1});
    RenderFrame f = Frame();
    f.items.push_back({&box, 0, mat.get(), Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {0.4f, 0.4f, 0.4f})});
    const Color centre = At(Draw(f), kSize / 2, kSize / 2);
    EXPECT_NEAR(centre.r, 0.5f, 0.08f);
    EXPECT_NEAR(centre.g, 0.5f, 0.08f);
}

// A title screen that covers the window lends its frames to preparing the 3D programs; nothing
// of that may show, at any quality, and a screen that does not cover the window lends nothing.
TEST_F(RenderDeviceTest, FramesUnderAFullScreenCoverShowOnlyTheCoverWhileTheSceneIsPrepared) {
    UiQuad cover;
    cover.width = cover.height = kSize;
    cover.color = {0.2f, 0.4f, 0.6f, 1};
    UiQuad partial = cover;
    partial.width = kSize / 2;
    RenderFrame f;
    f.width = f.height = kSize;
    f.draw3D = false;
    f.ui = {partial};
    for (int i = 0; i < 40; ++i) device->Render(f);
    EXPECT_EQ(device->LastStats().residentMeshes, 0) << "a window left partly open prepares nothing";

    f.ui = {cover};
    for (int i = 0; i < 40; ++i) {
        const Image shot = Draw(f);
        for (auto [x, y] : {std::pair{kSize / 2, kSize / 2}, {1, 1}, {kSize - 2, kSize - 2}, {kSize / 3, kSize / 2}})
            ASSERT_LT(Distance(At(shot, x, y), cover.color), 0.02f) << "frame " << i << " at " << x << "," << y;
    }
    EXPECT_GT(device->LastStats().residentMeshes, 0) << "the covered frames prepared the 3D programs";
}

TEST_F(RenderDeviceTest, OverlayQuadsPaintInOrderOverTheScene) {
    Mesh box = Mesh::Box({2, 2, 2});
    RenderFrame f = Frame();
    f.items.push_back({&box, 0, nullptr, Matrix4x4::Identity()});
    Image picture(2, 1);
    picture.SetPixel(0, 0, Color::red());
    picture.SetPixel(1, 0, Color{0, 1, 0, 1});
    UiQuad textured;
    textured.x = 0;
    textured.y = 0;
    textured.width = 64;
    textured.height = 32;
    textured.texture = &picture;
    UiQuad halfWhite;
    halfWhite.x = 96;
    halfWhite.y = 96;
    halfWhite.width = 32;
    halfWhite.height = 32;
    halfWhite.color = {1, 1, 1, 0.5f};
    f.ui = {textured, halfWhite};
    const Image without = [&] {
        RenderFrame plain = f;
        plain.ui.clear();
        return Draw(plain);
    }();
    Image shot = Draw(f);
    const Color left = At(shot, 4, 16), right = At(shot, 60, 16);
    EXPECT_GT(left.r, 0.9f);
    EXPECT_LT(left.g, 0.2f);
    EXPECT_GT(right.g, 0.9f);
    const Color under = At(without, 120, 120), blended = At(shot, 120, 120);
    EXPECT_NEAR(blended.r, under.r * 0.5f + 0.5f, 0.02f);
    EXPECT_EQ(device->LastStats().uiQuads, 2);
}

TEST_F(RenderDeviceTest, SkyDrawnAfterTheSceneFillsOnlyWhatNothingCoversAndGlassBlendsOverIt) {
    // A far plane filling the lower half, a glass pane over the sky above it: the sky must not
    // paint over the plane, and the glass must show the sky through it. The plane's colour has
    // a low alpha, which an opaque material ignores. With samples, the sky is painted as they
    // are resolved, where the scene's alpha tells it what is covered.
    Mesh plane = Mesh::Plane({40, 40});
    auto green = Material::Colored({0.1f, 0.9f, 0.1f, 0.2f});
    green->unlit = true;
    auto glass = Material::Colored({1, 0, 0, 0.5f});
    glass->transparent = true;
    glass->unlit = true;
    for (int samples : {0, 4}) {
        RenderFrame f = Frame();
        f.camera.position = {0, 0, -5};
        f.camera.view = ViewMatrix(f.camera.position, Quaternion::identity());
        f.camera.farPlane = 100;
        f.sky = {Color{0, 0, 1}, Color{0, 0, 1}, Color{0, 0, 1}};
        f.msaaSamples = samples;
        const Matrix4x4 standing = Matrix4x4::TRS({0, -20, 60}, Quaternion::Euler(-90, 0, 0), {1, 1, 1});
        const Matrix4x4 pane = Matrix4x4::TRS({0, 1.5f, 0}, Quaternion::Euler(-90, 0, 0), {0.1f, 1, 0.1f});
        f.items.push_back({&plane, 0, green.get(), standing});
        f.items.push_back({&plane, 0, glass.get(), pane});
        Image shot = Draw(f);
        const Color ground = At(shot, kSize / 2, kSize / 4), sky = At(shot, 4, kSize - 4);
        const Color throughGlass = At(shot, kSize / 2, kSize / 2 + kSize / 8);
        EXPECT_GT(ground.g, 0.85f) << samples << " samples: the sky painted over the scene";
        EXPECT_LT(ground.b, 0.15f) << samples << " samples: the sky shows through an opaque surface";
        EXPECT_GT(sky.b, 0.95f) << samples << " samples";
        EXPECT_NEAR(throughGlass.r, 0.5f, 0.03f) << samples << " samples";
        EXPECT_NEAR(throughGlass.b, 0.5f, 0.03f) << samples << " samples: the glass blends over the sky behind it";
    }
}

TEST_F(RenderDeviceTest, AnAntialiasedSkyIsTheSameGradientInTheSamePlace) {
    // Only sky, over the whole window and in a view off its corner, at two sample counts (the
    // driver may round the first up): painted as the samples are resolved, it must match the
    // sky drawn straight into the window, band for band.
    struct Case {
        Viewport view;
        int samples;
    };
    const Case cases[] = {{{0, 0, 0, 0}, 4}, {{24, 40, 72, 80}, 4}, {{0, 0, 0, 0}, 2}};
    for (const Case& c : cases) {
        RenderFrame f = Frame();
        f.camera.viewport = c.view;
        f.msaaSamples = 0;
        const Image plain = Draw(f);
        f.msaaSamples = c.samples;
        const Image antialiased = Draw(f);
        ASSERT_EQ(plain.pixels.size(), antialiased.pixels.size());
        int worst = 0;
        for (std::size_t i = 0; i < plain.pixels.size(); ++i)
            worst = std::max(worst, std::abs(int{plain.pixels[i]} - int{antialiased.pixels[i]}));
        EXPECT_LE(worst, 1) << c.samples << " samples, view at " << c.view.x << ", " << c.view.y;
    }
}

TEST_F(RenderDeviceTest, AntialiasingAndAScaledSceneKeepThePictureAndTheOverlaySharp) {
    // An unlit red plane turned 30 degrees on a black sky, and a white overlay square.
    Mesh plane = Mesh::Plane({3, 3});
    auto red = Material::Colored({1, 0, 0});
    red->unlit = true;
    struct Case {
        const char* what;
        int samples;
        float scale;
        bool softEdges;  // colours between red and black along the plane's slanted edge
    };
    const Case cases[] = {
        {"straight into the window", 0, 1.0f, false},
        {"four samples a pixel", 4, 1.0f, true},
        {"drawn at half size and stretched", 0, 0.5f, true},
        {"samples win over a scale", 4, 0.5f, true},
    };
    for (const Case& c : cases) {
        RenderFrame f = Frame();
        f.camera.position = {0, 0, -5};
        f.camera.view = ViewMatrix(f.camera.position, Quaternion::identity());
        f.sky = {Color::black(), Color::black(), Color::black()};
        f.msaaSamples = c.samples;
        f.renderScale = c.scale;
        f.items.push_back({&plane, 0, red.get(), Matrix4x4::TRS({}, Quaternion::Euler(-90, 0, 30), {1, 1, 1})});
        UiQuad square;
        square.x = 8;
        square.y = 8;
        square.width = 10;
        square.height = 10;
        f.ui = {square};
        Image shot = Draw(f);
        EXPECT_GT(At(shot, kSize / 2, kSize / 2).r, 0.95f) << c.what;
        EXPECT_LT(At(shot, 2, kSize - 2).r, 0.05f) << c.what;
        // The overlay is drawn at full size whatever the scene's scale: its edge stays hard.
        EXPECT_GT(At(shot, 8, 8).g, 0.95f) << c.what;
        EXPECT_LT(At(shot, 7, 7).g, 0.05f) << c.what;
        int between = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Color p = At(shot, x, y);
                if (x >= 8 && x < 18 && y >= 8 && y < 18) continue;
                if (p.r > 0.1f && p.r < 0.9f) ++between;
            }
        EXPECT_EQ(between > 0, c.softEdges) << c.what << ": " << between << " soft pixels";
    }
}

TEST_F(RenderDeviceTest, ChineseTextIsDrawnFromTheGlyphAtlas) {
    auto font = Font::Default();
    if (!font) GTEST_SKIP() << "no font with Chinese glyphs";
    RenderFrame f = Frame();
    f.draw3D = false;
    TextSettings settings;
    settings.size = 40;
    settings.align = TextAlign::Center;
    settings.verticalAlign = TextVerticalAlign::Middle;
    font->AppendQuads(font->Layout("关卡", settings, {kSize, kSize}), {0, 0}, Color::white(), f.ui);
    ASSERT_EQ(f.ui.size(), 2u);
    Image shot = Draw(f);
    int lit = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); i += 4) lit += shot.pixels[i] > 128;
    EXPECT_GT(lit, 150) << "strokes of two characters";
    EXPECT_LT(lit, kSize * kSize / 2);
}

TEST_F(RenderDeviceTest, DeadMeshesAndPicturesLeaveTheGpu) {
    auto mat = std::make_shared<Material>();
    mat->texture = std::make_shared<Image>(4, 4, Color::white());
    auto mesh = std::make_unique<Mesh>(Mesh::Box());
    RenderFrame f = Frame();
    f.items.push_back({mesh.get(), 0, mat.get(), Matrix4x4::Identity()});
    device->Render(f);
    EXPECT_EQ(device->LastStats().residentMeshes, 1);
    EXPECT_EQ(device->LastStats().residentTextures, 1);
    device->Render(f);
    EXPECT_EQ(device->LastStats().uploads, 0) << "uploaded once, drawn from the cache";
    mesh->positions[0].x += 0.1f;
    mesh->MarkChanged();
    device->Render(f);
    EXPECT_EQ(device->LastStats().uploads, 1) << "a changed mesh is uploaded again";

    mesh.reset();
    mat.reset();
    f.items.clear();
    device->Render(f);
    EXPECT_EQ(device->LastStats().residentMeshes, 0);
    EXPECT_EQ(device->LastStats().residentTextures, 0);
}

TEST_F(RenderDeviceTest, BrokenMeshIsSkippedWithALogLine) {
    Mesh broken = Mesh::Box();
    broken.indices[0] = 1000;
    broken.name = "broken";
    RenderFrame f = Frame();
    f.items.push_back({&broken, 0, nullptr, Matrix4x4::Identity()});
    f.items.push_back({&broken, 7, nullptr, Matrix4x4::Identity()});  // no such sub-mesh
    ScopedLogCapture log;
    device->Render(f);
    device->Render(f);
    EXPECT_EQ(log->Count("RENDER: mesh [broken] not drawn"), 1);
    EXPECT_EQ(device->LastStats().triangles, 0);
}

TEST(RenderDeviceWithoutContext, ReportsInsteadOfCrashing) {
    std::string error;
    EXPECT_EQ(RenderDevice::Create(&error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(RenderDeviceInAMultisampledWindow, AScaledSceneIsStillDrawn) {
    // A stretched copy into a multisampled window is refused by GL: the scene must not vanish.
    WindowOptions options;
    options.offscreen = true;
    options.width = kSize;
    options.height = kSize;
    options.msaaSamples = 4;
    std::string error;
    auto window = Window::Create(options, &error);
    if (!window || window->msaaSamples() == 0) GTEST_SKIP() << "no multisampled window here";
    auto device = RenderDevice::Create(&error);
    ASSERT_TRUE(device) << error;
    Mesh box = Mesh::Box({2, 2, 2});
    auto red = Material::Colored({1, 0, 0});
    red->unlit = true;
    RenderFrame f;
    f.width = window->drawableWidth();
    f.height = window->drawableHeight();
    f.camera.position = {0, 0, -5};
    f.camera.view = ViewMatrix(f.camera.position, Quaternion::identity());
    f.renderScale = 0.5f;
    f.items.push_back({&box, 0, red.get(), Matrix4x4::Identity()});
    device->Render(f);
    Image shot = device->Screenshot();
    ASSERT_FALSE(shot.Empty());
    EXPECT_GT(shot.GetPixel(kSize / 2, kSize / 2).r, 0.95f);
}
