// Renders the shop's weapon pictures, Picture/Weapon/<ID>.png, from the rifles the level holds
// ("Weapon-Prefabs/Weapon/<ID>"): each rifle side on, muzzle to the right, seen a little from
// above, on a transparent background. Built and run by make_pictures.sh.
//
// Transparency without an alpha channel in the frame: every rifle is drawn twice, over black and
// over white. Where the two agree the rifle covers the pixel; where they differ by d the rifle
// covers 1 - d of it, and the render over black is its colour already multiplied by that cover.
// Edges smoothed by multisampling thus keep their soft rim on any card colour.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Content/Templates/LevelItemTemplates.h"
#include "Scripts/Managers/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/core/Screen.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr int kWidth = 512;  // the picture; rendered at twice the size and averaged down
constexpr int kHeight = 256;
constexpr int kOversample = 2;
constexpr float kFieldOfView = 18;
constexpr float kPitch = 10;  // degrees down onto the rifle
constexpr float kMargin = 1.06f;
constexpr float kPi = 3.14159265f;

struct Cover {
    float r = 0, g = 0, b = 0, a = 0;  // colour multiplied by cover, and the cover
};

Cover CoverAt(const engine::Image& overBlack, const engine::Image& overWhite, int x, int y) {
    const Color k = overBlack.GetPixel(x, y);
    const Color w = overWhite.GetPixel(x, y);
    const float difference = ((w.r - k.r) + (w.g - k.g) + (w.b - k.b)) / 3;
    return {k.r, k.g, k.b, std::clamp(1 - difference, 0.0f, 1.0f)};
}

engine::Image Combine(const engine::Image& overBlack, const engine::Image& overWhite) {
    engine::Image picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Cover sum;
            for (int dy = 0; dy < kOversample; ++dy)
                for (int dx = 0; dx < kOversample; ++dx) {
                    const Cover c = CoverAt(overBlack, overWhite, x * kOversample + dx, y * kOversample + dy);
                    sum.r += c.r, sum.g += c.g, sum.b += c.b, sum.a += c.a;
                }
            const float a = sum.a / (kOversample * kOversample);
            if (a <= 1.0f / 255) continue;  // stays clear
            const float n = kOversample * kOversample * a;
            picture.SetPixel(x, y, {std::min(1.0f, sum.r / n), std::min(1.0f, sum.g / n), std::min(1.0f, sum.b / n), a});
        }
    return picture;
}

// The eye on the rifle's right side, far enough for the whole rifle to fill the picture's width.
void Frame(engine::Camera& camera, const engine::Bounds& bounds) {
    const float aspect = static_cast<float>(kWidth) / kHeight;
    const float halfTan = std::tan(kFieldOfView * 0.5f * kPi / 180);
    const Vector3 size = bounds.Size();
    const float distance = std::max(size.z * kMargin * 0.5f / (halfTan * aspect), size.y * kMargin * 0.5f / halfTan) +
                           size.x * 0.5f;
    const engine::Quaternion look = engine::Quaternion::Euler(kPitch, -90, 0);
    camera.transform().SetRotation(look);
    camera.transform().SetPosition(bounds.Center() - look * Vector3::forward() * distance);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RESOURCE_ROOT OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);

    engine::Engine engine;
    engine::Resources::SetRoot(argv[1]);
    game::RegisterWeaponModels();
    Manager::DataManager::Instance().LoadData_weaton();

    engine::WindowOptions options;
    options.offscreen = true;
    options.width = kWidth * kOversample;
    options.height = kHeight * kOversample;
    options.vsync = false;
    options.msaaSamples = 8;
    std::string error;
    auto window = engine::Window::Create(options, &error);
    auto device = window ? engine::RenderDevice::Create(&error) : nullptr;
    if (!device) {
        std::fprintf(stderr, "no renderer: %s\n", error.c_str());
        return 1;
    }
    engine::Screen::SetResolution(window->drawableWidth(), window->drawableHeight());
    if (window->drawableWidth() != options.width || window->drawableHeight() != options.height) {
        std::fprintf(stderr, "the drawable is %dx%d, not %dx%d\n", window->drawableWidth(), window->drawableHeight(),
                     options.width, options.height);
        return 1;
    }
    engine::SceneRenderer& renderer = engine::SceneRenderer::Current();
    renderer.Attach(device.get());

    engine::RenderSettings::Current().ambientLight = {0.55f, 0.57f, 0.62f, 1};
    GameObject& eye = GameObject::Create("eye");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClipPlane = 0.05f;
    camera.clearFlags = engine::CameraClear::SolidColor;
    GameObject& sun = GameObject::Create("sun");
    sun.transform().SetRotation(engine::Quaternion::Euler(35, -60, 0));
    auto& light = sun.AddComponent<engine::Light>();
    light.intensity = 1.2f;

    int written = 0;
    for (const auto& [key, weapon] : Manager::DataManager::Instance().weaponlist) {
        GameObject* rifle = GameObject::Instantiate(engine::Resources::LoadTemplate("Weapon-Prefabs/Weapon/" + weapon.ID));
        auto* mesh = rifle ? rifle->GetComponentInChildren<engine::MeshRenderer>() : nullptr;
        if (!mesh || !mesh->mesh) {
            std::fprintf(stderr, "weapon %s has no model\n", weapon.ID.c_str());
            return 1;
        }
        engine.Step();
        Frame(camera, mesh->mesh->ComputeBounds());
        camera.backgroundColor = Color::black();
        const auto overBlack = renderer.Screenshot();
        camera.backgroundColor = Color::white();
        const auto overWhite = renderer.Screenshot();
        if (!overBlack || !overWhite) {
            std::fprintf(stderr, "cannot read the frame back\n");
            return 1;
        }
        const std::filesystem::path file = out / (weapon.ID + ".png");
        if (!Combine(*overBlack, *overWhite).SavePng(file)) return 1;
        std::printf("%s %s\n", file.string().c_str(), weapon.Name.c_str());
        ++written;
        GameObject::Destroy(rifle);
        engine.Step();
    }
    renderer.Attach(nullptr);
    std::printf("%d pictures\n", written);
    return 0;
}
