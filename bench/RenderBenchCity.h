// The scene both render benchmarks draw: a city of about 30,000 triangles in a few hundred
// objects under a sky, seen from a sniper's vantage point, with 60 overlay quads, in a hidden
// 1080 x 1920 window (SDL's offscreen driver). Built once and shared, so that the engine and the
// bare GL program run on the same context, the same triangles and the same pixels.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/core/Screen.h"

namespace bench {

using namespace engine;

// The overlay callback that Build registers keeps `this` and the address of `button`, so the city
// must stay at one place in memory for as long as its engine draws frames; the function-local
// static in Get gives it that.
struct RenderBenchCity {
    static constexpr int kWidth = 1080, kHeight = 1920;

    // Members are destroyed in reverse order, so the engine goes before the device and the device
    // before the window that brought the GL context.
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<Engine> engine;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    std::shared_ptr<Font> font;
    Image button{64, 64, Color{1, 1, 1, 0.8f}};
    int objects = 0;

    // The city, or nullptr with Error() set when no GL context can be made.
    static RenderBenchCity* Get() {
        static RenderBenchCity city;
        // Build runs once, on the first call. A failure is remembered too: later calls return
        // nullptr without another try, and Error() keeps the reason.
        static bool built = city.Build();
        return built ? &city : nullptr;
    }
    static std::string& Error() {
        static std::string error;
        return error;
    }

private:
    bool Build() {
        WindowOptions options;
        options.offscreen = true;
        options.width = kWidth;
        options.height = kHeight;
        // With vsync on, a swap could wait for the display and the benchmarks would time that
        // wait.
        options.vsync = false;
        options.msaaSamples = 0;  // as the game's window: antialiasing is the renderer's
        window = Window::Create(options, &Error());
        if (!window) return false;
        device = RenderDevice::Create(&Error());
        if (!device) return false;
        // GameObject::Create and the Current() calls below name no engine, so this one has to
        // exist before them.
        engine = std::make_unique<Engine>();
        Screen::SetResolution(window->drawableWidth(), window->drawableHeight());

        auto facade = std::make_shared<Image>(64, 64, Color{0.8f, 0.8f, 0.75f});
        // Sixteen windows of 6 x 8 pixels, starting at 8, 24, 40 and 56 on each axis. The last
        // ends at x 61 and y 63, just inside the 64-pixel image.
        for (int y = 8; y < 64; y += 16)
            for (int x = 8; x < 64; x += 16)
                for (int dy = 0; dy < 8; ++dy)
                    for (int dx = 0; dx < 6; ++dx) facade->SetPixel(x + dx, y + dy, Color{0.3f, 0.4f, 0.55f});
        facade->repeat = true;
        facade->mipmaps = true;
        // The order matters, as the objects below pick by index: 0 to 2 for buildings, 0 also for
        // the ground, 3 for tree crowns and 4 for trunks.
        for (Color c : {Color{0.7f, 0.7f, 0.72f}, Color{0.8f, 0.6f, 0.5f}, Color{0.5f, 0.55f, 0.6f},
                        Color{0.35f, 0.5f, 0.3f}, Color{0.45f, 0.3f, 0.2f}, Color{0.9f, 0.9f, 0.85f}})
            materials.push_back(Material::Colored(c));
        materials[2]->texture = facade;

        // A building: body, roof slab and a water tower; a tree: trunk and crown.
        Mesh body = Mesh::Box(), slab = Mesh::Box(), tower = Mesh::Cylinder(0.5f, 1, 16);
        // Offsets are fractions of the building's size. The slab is centred at 0.52 and 0.04
        // thick, so it rests on the body's top at 0.5. The parts stretch with the height: the slab
        // is 0.32 units thick on an 8-unit building and 2.08 on a 52-unit one.
        Mesh::Part buildingParts[] = {
            {&body, Matrix4x4::Identity(), std::nullopt, 0},
            {&slab, Matrix4x4::TRS({0, 0.52f, 0}, Quaternion::identity(), {1.05f, 0.04f, 1.05f}), std::nullopt, 0},
            {&tower, Matrix4x4::TRS({0.2f, 0.6f, 0.2f}, Quaternion::identity(), {0.2f, 0.15f, 0.2f}), std::nullopt, 0},
        };
        auto building = std::make_shared<Mesh>(Mesh::Combine(buildingParts));
        Mesh trunk = Mesh::Cylinder(0.1f, 1, 8), crown = Mesh::Sphere(0.5f, 12, 8);
        // The last number separates trunk (0) from crown (1), matching the order of the two
        // materials each tree's renderer gets below.
        Mesh::Part treeParts[] = {
            {&trunk, Matrix4x4::TRS({0, 0.5f, 0}, Quaternion::identity(), Vector3::one()), std::nullopt, 0},
            {&crown, Matrix4x4::TRS({0, 1.3f, 0}, Quaternion::identity(), Vector3::one()), std::nullopt, 1},
        };
        auto tree = std::make_shared<Mesh>(Mesh::Combine(treeParts));
        auto ground = std::make_shared<Mesh>(Mesh::Plane({400, 400}, 4));
        meshes = {building, tree, ground};

        GameObject& eye = GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        Camera& camera = eye.AddComponent<Camera>();
        camera.fieldOfView = 60;
        eye.transform().SetPosition({0, 95, -150});
        eye.transform().SetRotation(Quaternion::Euler(25, 0, 0));
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetRotation(Quaternion::Euler(50, -30, 0));
        sun.AddComponent<Light>();
        // The buildings lie roughly 130 to 340 units from the eye, so all of them fall between the
        // fog's start and end.
        RenderSettings::Current().fog = true;
        RenderSettings::Current().fogStartDistance = 80;
        RenderSettings::Current().fogEndDistance = 400;

        GameObject& city = GameObject::Create("City");
        city.AddComponent<MeshRenderer>(ground, materials[0]);
        for (int row = 0; row < 16; ++row)
            for (int col = 0; col < 16; ++col) {
                GameObject& b = GameObject::Create("Building", &city);
                // A repeatable spread of heights from 8 to 52 in steps of 2, without a random
                // source, so that each run draws the same city. Row 1, column 1 gives 20 % 23 =
                // 20, hence 48.
                const float height = 8 + static_cast<float>((row * 7 + col * 13) % 23) * 2;
                // Half the height lifts the centred box so that its base stands on the ground.
                b.transform().SetLocalPosition({(col - 7.5f) * 12, height / 2, row * 12.0f - 20});
                b.transform().SetLocalScale({8, height, 8});
                b.AddComponent<MeshRenderer>(building, materials[(row + col) % 3]);
                ++objects;
            }
        for (int i = 0; i < 60; ++i) {
            GameObject& t = GameObject::Create("Tree", &city);
            // i / 15 is an integer division that yields four rows of 15. The -14 puts them in the
            // 4-unit gaps between building rows: the first lies between the buildings centred at z
            // -20 and -8, which reach to -16 and -12.
            t.transform().SetLocalPosition({(i % 15 - 7) * 12 + 6.0f, 0, (i / 15) * 48.0f - 14});
            t.transform().SetLocalScale({2.5f, 2.5f, 2.5f});
            auto& r = t.AddComponent<MeshRenderer>(tree, materials[4]);
            r.materials.push_back(materials[3]);
            ++objects;
        }

        // 60 overlay quads: a panel, buttons and icons, and the glyphs of a timer and a title.
        font = Font::Default();
        SceneRenderer::Current().AddOverlay([this](RenderFrame& frame) {
            UiQuad panel;
            panel.width = kWidth;
            panel.height = 180;
            panel.y = kHeight - 180;
            panel.color = {0, 0, 0, 0.4f};
            frame.ui.push_back(panel);
            // Counted from what the frame already holds, so the panel and 59 more make 60 whatever
            // was there before.
            const std::size_t target = frame.ui.size() + 59;
            if (font) {
                TextSettings title;
                title.size = 64;
                title.align = TextAlign::Center;
                font->AppendQuads(font->Layout("第12关 剩余时间 04:59", title, {kWidth, 120}), {0, kHeight - 150},
                                  Color::white(), frame.ui);
            }
            // Icons fill what the title's glyphs leave: 14 glyph quads would leave room for 45
            // icons, and with no font all 59 are icons. Eight fit in a row, the last ending at x
            // 1060 of 1080.
            for (int i = 0; frame.ui.size() < target; ++i) {
                UiQuad icon;
                icon.x = 40.0f + (i % 8) * 130;
                icon.y = 60.0f + (i / 8) * 130;
                icon.width = icon.height = 110;
                icon.texture = &button;
                icon.color = {1, 0.8f, 0.3f, 1};
                icon.rotation = i % 5 == 0 ? 15.0f : 0.0f;
                // The icon's centre, half of 110 from its corner, so that every fifth icon turns
                // in place. It needs x and y to be set first.
                icon.pivot = {icon.x + 55, icon.y + 55};
                frame.ui.push_back(icon);
            }
        });
        // One frame up front runs the new components' Start, which keeps that work out of the
        // timed loops.
        engine->Step();
        return true;
    }
};

}  // namespace bench
