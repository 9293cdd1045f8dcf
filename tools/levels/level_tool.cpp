// Renders what the level files need in pictures, with the engine itself in a hidden window:
//   level_tool view <level> <yaw> <pitch> <fov> <out.png>   the level seen from the vantage
//   level_tool view <level> start <fov> <out.png>           ... the way the level starts looking
//   level_tool aim <level> <target> <fov> <out.png>         ... turned onto target n, as in the scope
//   level_tool portraits <resources dir> [level]            Picture/Ailen/<level>/<n>.png
//   level_tool ratings <resources dir>                       Picture/xiaoguo/0.png ... 3.png
// A portrait is the scope's view of one target where it stands (a passenger beside its landed
// saucer), so the information hint shows the player what to look for and where.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Content/Level/LevelBuilder.h"
#include "Content/Level/LevelTemplates.h"
#include "Content/Level/Vantage.h"
#include "Scripts/Data/CatalogueReader.h"
#include "Scripts/ItemObject/AlienWalk.h"
#include "Scripts/ItemObject/PassengerDrop.h"
#include "Scripts/Props/UFOController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/core/Screen.h"

using namespace engine;
namespace fs = std::filesystem;
using game::level::Vantage;

namespace {

// Members are destroyed in reverse order, so the device goes while its window still exists. Keep
// the window first.
struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderDevice> device;
};

// The device is tried only once the window exists, so the single test on the device catches a
// failure of either step.
bool OpenGl(Gl& gl, int width, int height) {
    std::string error;
    WindowOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    options.vsync = false;
    gl.window = Window::Create(options, &error);
    if (gl.window) gl.device = RenderDevice::Create(&error);
    if (!gl.device) {
        std::fprintf(stderr, "level_tool: no GL: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Each engine keeps its own screen size.
void UseScreen(const Gl& gl) { Screen::SetResolution(gl.window->drawableWidth(), gl.window->drawableHeight()); }

// Draws the current engine's scene as it stands, so callers place the camera and step the engine
// first. The picture is read back only after the device has finished.
Image Shoot(Gl& gl) {
    RenderFrame frame;
    SceneRenderer::Current().Build(frame);
    gl.device->Render(frame);
    gl.device->Finish();
    return gl.device->Screenshot();
}

// Where a built level's player stands (its "Vantage" marker), or the old town's eye.
Vector3 EyeOf(GameObject* level) {
    Transform* mark = level ? level->transform().Find(game::level::LevelBuilder::kVantage) : nullptr;
    return mark ? mark->position() : Vantage{}.eye;
}

Camera& MakeCamera(Vector3 at, float yaw, float pitch, float fov) {
    GameObject& eye = GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition(at);
    eye.transform().SetRotation(Quaternion::Euler(pitch, yaw, 0));
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = fov;
    return camera;
}

std::vector<std::string> LevelNames(const fs::path& resources) {
    std::FILE* f = std::fopen((resources / "Data/SceneDefine.json").c_str(), "rb");
    std::string text;
    if (f) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    std::vector<std::string> names;
    for (const auto& [key, scene] : game::CatalogueReader::ReadScenes(text, "Data/SceneDefine")) names.push_back(scene.Name);
    return names;
}

// What to look at: fixed angles, the level's starting direction, or one of its targets.
struct Look {
    // Yaw and pitch give the camera its first direction for every kind; Start and Target may then
    // replace it, and target is read for Target alone. main fills these fields by position, so
    // their order matters.
    enum class Kind { Angles, Start, Target } kind = Kind::Angles;
    float yaw = 0, pitch = 0;
    int target = 0;
};

// Returns 0 when the picture is written, 1 when there is no GL or saving fails, and 2 for a target
// the level lacks. The Gl is declared before the Engine so that the engine is torn down first,
// while window and device still exist.
int View(const fs::path& resources, const std::string& level, Look look, float fov, const fs::path& out) {
    Gl gl;
    if (!OpenGl(gl, 540, 960)) return 1;
    Engine engine;
    UseScreen(gl);
    Resources::SetRoot(resources);
    game::level::LevelTemplates::Register();
    GameObject* model = GameObject::Instantiate(Resources::LoadTemplate("Scenes/" + level));
    Camera& camera = MakeCamera(EyeOf(model), look.yaw, look.pitch, fov);
    engine.RunFrames(90);  // the idle motion and the traffic underway
    Transform* mark = model ? model->transform().Find(game::level::LevelBuilder::kVantage) : nullptr;
    Transform* targets = model ? model->transform().Find("Target-UFO") : nullptr;
    if (look.kind == Look::Kind::Start && mark) camera.transform().SetRotation(mark->rotation());
    // Aimed after the 90 frames, since a target may have moved during them; a direction taken
    // earlier would point at where it first stood.
    if (look.kind == Look::Kind::Target) {
        if (!targets || look.target < 0 || look.target >= targets->childCount()) {
            std::fprintf(stderr, "level_tool: %s has no target %d\n", level.c_str(), look.target);
            return 2;
        }
        const Transform& target = *targets->GetChild(look.target);
        const Vector3 centre = target.position() + Vector3{0, 0.9f * target.lossyScale().y, 0};
        camera.transform().SetRotation(Quaternion::LookRotation(centre - camera.transform().position()));
    }
    engine.Step();
    return Shoot(gl).SavePng(out) ? 0 : 1;
}

// Goes through the catalogue's levels with one GL and a fresh engine for each. In every level it
// first puts saucers, passengers and walkers in their final places and stops their scripts, then
// turns and narrows one camera onto each target in turn. An empty `only` means all levels; the
// first picture that fails to save ends the run with 1.
int Portraits(const fs::path& resources, const std::string& only) {
    Gl gl;
    if (!OpenGl(gl, 320, 320)) return 1;
    for (const std::string& level : LevelNames(resources)) {
        if (!only.empty() && level != only) continue;
        Engine engine;
        UseScreen(gl);
        Resources::Reset();
        Resources::SetRoot(resources);
        game::level::LevelTemplates::Register();
        GameObject* model = GameObject::Instantiate(Resources::LoadTemplate("Scenes/" + level));
        const Vector3 eyeAt = EyeOf(model);
        Camera& camera = MakeCamera(eyeAt, Vantage{}.yaw, 0, 60);
        engine.Step();
        // Saucers on their roofs and their passengers out, as the player will find them.
        for (UFOController* ufo : model->GetComponentsInChildren<UFOController>(true)) {
            if (ufo->roofTarget) ufo->transform().SetPosition(ufo->roofTarget->position());
            // Disabled so that the engine steps further down do not let the controller move the
            // saucer off the place just set.
            ufo->SetEnabled(false);
            if (ufo->alienone) ufo->alienone->SetActive(true);
        }
        for (PassengerDrop* drop : model->GetComponentsInChildren<PassengerDrop>(true)) {
            drop->SetEnabled(false);
            drop->transform().SetPosition(drop->feet);  // landed
        }
        Transform* targets = model->transform().Find("Target-UFO");
        // A walker where it ends its path: in the open, never behind the cover it hides at.
        for (AlienWalk* walk : model->GetComponentsInChildren<AlienWalk>(true)) {
            walk->SetEnabled(false);
            if (!walk->waypoints.empty()) walk->transform().SetPosition(walk->waypoints.back());
        }
        const fs::path folder = resources / "Picture/Ailen" / level;
        fs::create_directories(folder);
        // The child index becomes the file name, and it is the same number the aim mode takes as
        // its target. A level without Target-UFO gets its folder but no pictures.
        for (int i = 0; targets && i < targets->childCount(); ++i) {
            GameObject& target = targets->GetChild(i)->gameObject();
            const auto* capsule = target.GetComponent<CapsuleCollider>();
            const Vector3 center = target.transform().TransformPoint(capsule ? capsule->center() : Vector3{0, 0.9f, 0});
            const Vector3 d = center - eyeAt;
            // The field of view below grows with this scale and shrinks with distance, so that
            // half the picture spans 1.9 times the scale at the target. With a scale of 1 at
            // distance 38, atan(0.05) is about 2.86 degrees, giving a field of about 5.7.
            const float scale = target.transform().lossyScale().y;
            camera.transform().SetRotation(Quaternion::LookRotation(d));
            // The target fills about half the picture; the rest shows where it stands.
            camera.fieldOfView = 2 * std::atan(1.9f * scale / d.Magnitude()) * kRad2Deg;
            engine.Step();
            const fs::path file = folder / (std::to_string(i) + ".png");
            if (!Shoot(gl).SavePng(file)) return 1;
            std::printf("%s\n", file.c_str());
        }
    }
    return 0;
}

// [Rating word art] drawn in software from the font's glyph atlas: a warm gradient fill, a thick
// dark outline, a soft shadow and a few sparkles, on a transparent picture.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
    float& at(int x, int y) { return a[static_cast<std::size_t>(y) * w + x]; }
    // Outside the mask reads as 0, which lets Grow and the shifted shadow sample past the edges;
    // at() has no such check.
    float get(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : a[static_cast<std::size_t>(y) * w + x];
    }
};

// Lays the text out centred in a w by h box, then copies the alpha of each glyph quad from its
// texture into the mask, pixel by pixel. Colour is dropped, since only coverage is kept.
Mask TextMask(Font& font, const std::string& text, int w, int h, float size) {
    TextSettings settings;
    settings.size = size;
    settings.align = TextAlign::Center;
    settings.verticalAlign = TextVerticalAlign::Middle;
    settings.wrap = false;
    std::vector<UiQuad> quads;
    font.AppendQuads(font.Layout(text, settings, {static_cast<float>(w), static_cast<float>(h)}), {0, 0}, Color::white(),
                     quads);
    Mask m{w, h, std::vector<float>(static_cast<std::size_t>(w) * h, 0)};
    for (const UiQuad& q : quads) {
        if (!q.texture) continue;
        for (int py = 0; py < static_cast<int>(q.height); ++py) {
            for (int px = 0; px < static_cast<int>(q.width); ++px) {
                const int x = static_cast<int>(q.x) + px, yUp = static_cast<int>(q.y) + py;
                const int y = h - 1 - yUp;  // quads count y from the bottom
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                // uvRect holds two corners, x and y against z and w. The added half samples the
                // middle of a pixel: in a quad 10 wide, px 0 reads 0.05 of the way across.
                const float u = q.uvRect.x + (q.uvRect.z - q.uvRect.x) * (px + 0.5f) / q.width;
                const float v = q.uvRect.y + (q.uvRect.w - q.uvRect.y) * (py + 0.5f) / q.height;
                const int tx = std::clamp(static_cast<int>(u * q.texture->width), 0, q.texture->width - 1);
                const int ty = std::clamp(static_cast<int>((1 - v) * q.texture->height), 0, q.texture->height - 1);
                // Where glyph quads overlap, the maximum keeps a later quad's clear margin from
                // erasing ink already written.
                m.at(x, y) = std::max(m.at(x, y), q.texture->GetPixel(tx, ty).a);
            }
        }
    }
    return m;
}

// Spreads coverage outward over a disc: each output pixel takes the strongest weighted value
// within reach. The result goes into a new mask, since growing in place would feed grown pixels
// back into the search.
Mask Grow(const Mask& m, int radius) {
    Mask out{m.w, m.h, std::vector<float>(m.a.size(), 0)};
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float best = 0;
            for (int dy = -radius; dy <= radius && best < 1; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    if (d > radius + 0.5f) continue;
                    // The weight falls from 1 to 0 over the last pixel of reach, which softens the
                    // rim. For radius 9 it is 1 up to a distance of 8.5, 0.5 at 9 and 0 at 9.5.
                    best = std::max(best, m.get(x + dx, y + dy) * std::clamp(radius + 0.5f - d, 0.0f, 1.0f));
                }
            out.at(x, y) = best;
        }
    return out;
}

// Lays src over dst with colours not premultiplied by alpha, so the mix is divided by the combined
// alpha. Half-opaque over half-opaque gives alpha 0.75, with src weighing two thirds and dst one
// third. The early return avoids dividing by 0 where both are clear.
Color Over(Color dst, Color src) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return Color::clear();
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

struct RatingStyle {
    const char* word;
    Color top, bottom, outline;
};

// Paints each word in layers from back to front: shadow, outline, fill, then sparkles. It opens no
// window, because the masks are built and blended in memory.
int Ratings(const fs::path& resources) {
    Engine engine;  // the font's atlas lives with an engine's resources
    auto font = Font::Open("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    if (!font) font = Font::Default();
    if (!font) return 1;
    // File order is the hit table's order: 0 Great, 1 Cool, 2 WOW, 3 Perfect.
    const RatingStyle styles[] = {
        {"Great", Color::FromHex(0xfff27a), Color::FromHex(0xff9d1c), Color::FromHex(0x5a1e00)},
        {"Cool", Color::FromHex(0xaef6ff), Color::FromHex(0x2a8cff), Color::FromHex(0x08214f)},
        {"WOW", Color::FromHex(0xffb3f0), Color::FromHex(0xe0249b), Color::FromHex(0x4a0636)},
        {"Perfect", Color::FromHex(0xfff7b0), Color::FromHex(0xffc400), Color::FromHex(0x6b1a00)},
    };
    const fs::path folder = resources / "Picture/xiaoguo";
    fs::create_directories(folder);
    constexpr int W = 512, H = 200;
    for (int i = 0; i < 4; ++i) {
        const RatingStyle& s = styles[i];
        const Mask fill = TextMask(*font, s.word, W, H, i == 3 ? 104 : 120);
        const Mask outline = Grow(fill, 9);
        Image picture(W, H, Color::clear());
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Color c = Color::clear();
                // Reading 6 left of and 8 above the pixel moves the shadow 6 right and 8 down, at
                // 45 percent of the outline's coverage.
                const float shadow = outline.get(x - 6, y - 8) * 0.45f;
                c = Over(c, Color{0, 0, 0, shadow});
                c = Over(c, s.outline.WithAlpha(outline.get(x, y)));
                // The gradient covers the middle half of the height: with H at 200, rows up to 50
                // take the top colour, row 100 is an even mix, and rows from 150 on take the
                // bottom colour.
                const float t = std::clamp((y - H * 0.25f) / (H * 0.5f), 0.0f, 1.0f);
                Color face = Color::Lerp(s.top, s.bottom, t);
                if (y < H * 0.47f && y > H * 0.3f) face = Color::Lerp(face, Color::white(), 0.25f);  // the shine
                c = Over(c, face.WithAlpha(fill.get(x, y)));
                picture.SetPixel(x, y, c);
            }
        // Sparkles at two corners of the word.
        for (auto [cx, cy, r] : {std::tuple{W * 0.12f, H * 0.22f, 16.0f}, std::tuple{W * 0.9f, H * 0.72f, 12.0f}})
            for (int y = static_cast<int>(cy - r); y <= cy + r; ++y)
                for (int x = static_cast<int>(cx - r); x <= cx + r; ++x) {
                    const float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
                    // The root of dx times dy is 0 on the axes and largest on the diagonals, which
                    // gives the star four points. With r 16, a pixel 8 away along one axis gets
                    // 0.825, while one 8 away both ways falls below 0 and is clamped.
                    const float star = std::clamp(1 - (std::sqrt(dx * dy) * 1.6f + (dx + dy) * 0.35f) / r, 0.0f, 1.0f);
                    if (star > 0 && x >= 0 && y >= 0 && x < W && y < H)
                        picture.SetPixel(x, y, Over(picture.GetPixel(x, y), Color{1, 1, 0.9f, star}));
                }
        const fs::path file = folder / (std::to_string(i) + ".png");
        if (!picture.SavePng(file)) return 1;
        std::printf("%s\n", file.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // The view and aim modes always read this source tree; portraits and ratings use it only when
    // no folder is given, and write their pictures into whichever folder they use.
    const fs::path source = fs::path(SNIPER_SOURCE_DIR) / "game/Resources";
    if (mode == "view" && argc == 7)
        return View(source, argv[2], {Look::Kind::Angles, std::stof(argv[3]), std::stof(argv[4])}, std::stof(argv[5]), argv[6]);
    if (mode == "view" && argc == 6 && std::string(argv[3]) == "start")
        return View(source, argv[2], {Look::Kind::Start}, std::stof(argv[4]), argv[5]);
    // The two zeros fill yaw and pitch, so that the number lands in target.
    if (mode == "aim" && argc == 6)
        return View(source, argv[2], {Look::Kind::Target, 0, 0, std::stoi(argv[3])}, std::stof(argv[4]), argv[5]);
    if (mode == "portraits") return Portraits(argc > 2 ? fs::path(argv[2]) : source, argc > 3 ? argv[3] : "");
    if (mode == "ratings") return Ratings(argc > 2 ? fs::path(argv[2]) : source);
    std::fprintf(stderr, "usage: level_tool view <level> <yaw> <pitch>|start <fov> <out.png> | aim <level> <target> <fov> <out.png> | portraits [resources] [level] | ratings [resources]\n");
    return 2;
}
