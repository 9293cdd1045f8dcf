/*
 * Creates a short-lived burst of small boxes where a shot landed, and animates it until it
 * destroys itself. The surface kind, found from the hit object's name and the face's direction,
 * selects colour, grain count, motion and sound. Spawn builds the whole puff and stores each
 * grain's velocity and spin; Update then moves the grains and fades their materials. The materials
 * are shared between the renderers and looks_, which is how the fade reaches the grains.
 */
#include "Scripts/Aim/ImpactPuff.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"

namespace {

using engine::Color;
using engine::Vector3;

struct Look {
    Color color;
    int grains;
    float size;      // of one grain
    float speed;     // how fast the grains fly out
    // Positive pulls down; the negative value for concrete makes its dust rise.
    float gravity;   // sparks and chips fall, dust drifts
    bool glows;
};

Look LookOf(Surface surface) {
    switch (surface) {
        case Surface::Glass: return {{0.85f, 0.95f, 1.0f, 0.95f}, 14, 0.16f, 3.5f, 6, true};
        case Surface::Metal: return {{1.0f, 0.8f, 0.3f, 1.0f}, 14, 0.08f, 5.5f, 5, true};
        case Surface::Concrete: break;
    }
    return {{0.78f, 0.74f, 0.68f, 0.9f}, 10, 0.45f, 1.8f, -0.6f, false};
}

bool StartsWith(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

const std::shared_ptr<const engine::Mesh>& GrainMesh() {
    static const auto mesh = std::make_shared<const engine::Mesh>(engine::Mesh::Box({1, 1, 1}));
    return mesh;
}

// One generator serves all puffs, so each continues the sequence where the last one stopped and
// successive puffs differ.
engine::Random& Scatter() {
    static engine::Random random(20261226);  // the look of a puff need not follow the run's seed
    return random;
}

float Between(float low, float high) { return low + (high - low) * Scatter().Value(); }
float Spread() { return Between(-1, 1); }

void PlayAt(engine::GameObject& puff, const std::string& clip) {
    auto& source = puff.AddComponent<engine::AudioSource>();
    source.SetClip(engine::Resources::LoadAudioClip("AudioSource/Sound/" + clip));
    // It is an effect: the sound switch of the settings silences it with the others.
    const engine::AudioSource* effects = AudioManager::Instance ? AudioManager::Instance->sound.Get() : nullptr;
    // Copied once, when the sound starts; without an AudioManager or its sound source the clip
    // plays unmuted.
    source.SetMute(effects && effects->mute());
    source.SetVolume(0.8f);
    source.Play();
}

}  // namespace

// Climbs from the hit object through its parents, since a ray may meet a nested part that has no
// telling name. The nearest match wins: a car placed under "City" is metal because its own name is
// met first.
Surface ImpactPuff::SurfaceOf(const engine::GameObject& hit, Vector3 normal) {
    // Cars, saucers and the roof machinery are metal; the walls of the towers are mostly
    // windows; roofs, streets, parapets, crates and the rest are concrete.
    for (const engine::GameObject* at = &hit; at; at = at->parent()) {
        const std::string& name = at->name();
        if (StartsWith(name, "Car ") || StartsWith(name, "UFO ") || StartsWith(name, "Radar ") || StartsWith(name, "Fan ") ||
            StartsWith(name, "ac "))
            return Surface::Metal;
        // For a unit normal, less than 0.5 means the face leans more than 60 degrees from level,
        // so it counts as a wall.
        if (name == "City") return std::fabs(normal.y) < 0.5f ? Surface::Glass : Surface::Concrete;
    }
    return Surface::Concrete;
}

const char* ImpactPuff::NameOf(Surface surface) {
    switch (surface) {
        case Surface::Glass: return "glass";
        case Surface::Metal: return "metal";
        case Surface::Concrete: break;
    }
    return "concrete";
}

ImpactPuff* ImpactPuff::Spawn(Vector3 point, Vector3 normal, Surface surface, float distance) {
    // Up to 25 units the puff keeps its base size, at 50 it doubles, and from 75 on it stays at
    // three times. The same factor scales grain size and speed, so the shape holds.
    const float grow = std::clamp(distance / 25.0f, 1.0f, 3.0f);
    engine::GameObject& root = engine::GameObject::Create(std::string("Puff ") + NameOf(surface));
    // Lifted slightly off the face so that the puff doesn't start in the surface.
    root.transform().SetPosition(point + normal * 0.05f);
    auto& puff = root.AddComponent<ImpactPuff>();
    puff.surface = surface;
    const Look look = LookOf(surface);
    puff.color_ = look.color;
    puff.gravity_ = look.gravity;
    // A zero normal has no direction to normalize, so the grains then fly upwards.
    const Vector3 out = normal.SqrMagnitude() > 0 ? normal.Normalized() : Vector3::up();
    for (int i = 0; i < look.grains; ++i) {
        engine::GameObject& grain = engine::GameObject::Create("grain", &root);
        const float size = look.size * grow * Between(0.6f, 1.4f);
        grain.transform().SetLocalScale(Vector3::one() * size);
        // Each grain gets its own material, while the mesh is one shared unit box sized by the
        // grain's scale.
        auto material = engine::Material::Colored(look.color, "Puff");
        material->transparent = true;
        material->unlit = look.glows;
        if (look.glows) material->emission = look.color;
        grain.AddComponent<engine::MeshRenderer>(GrainMesh(), material);
        puff.looks_.push_back(material);
        // The jitter tilts the direction by up to 0.8 on each axis. Normalizing before the speed
        // is applied keeps the jitter from changing it: metal at base size flies at 5.5 * 0.5 =
        // 2.75 up to 5.5 * 1.2 = 6.6.
        const Vector3 velocity = (out + Vector3{Spread(), Spread(), Spread()} * 0.8f).Normalized() * look.speed *
                                 Between(0.5f, 1.2f) * grow;
        puff.grains_.push_back({&grain, velocity, Between(-400.0f, 400.0f)});
    }
    PlayAt(root, surface == Surface::Concrete ? MusicData::thud : MusicData::ricochet);
    return &puff;
}

void ImpactPuff::Update() {
    const float dt = engine::Time::deltaTime();
    age += dt;
    if (age >= kLifetime) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    const float t = age / kLifetime;
    // As an exponential of dt, the slowdown over a given time doesn't depend on how many frames it
    // is split into.
    const float drag = std::exp(-3.0f * dt);
    for (Grain& grain : grains_) {
        engine::GameObject* object = grain.object.Get();
        if (!object) continue;
        grain.velocity = grain.velocity * drag + Vector3{0, -gravity_ * dt, 0};
        engine::Transform& place = object->transform();
        // Spawn neither turns nor scales the root, so a world-space velocity can be added to the
        // local position.
        place.SetLocalPosition(place.localPosition() + grain.velocity * dt);
        place.SetLocalRotation(place.localRotation() * engine::Quaternion::Euler(grain.spin * dt, grain.spin * dt * 0.7f, 0));
        // Dust billows as it thins; chips and sparks stay small.
        if (surface == Surface::Concrete) place.SetLocalScale(place.localScale() * (1 + 1.2f * dt));
    }
    // Alpha is computed from the starting colour, not from last frame's, so the fade doesn't
    // compound. Halfway through the life a quarter of the opacity is left.
    for (auto& look : looks_) look->color = color_.WithAlpha(color_.a * (1 - t) * (1 - t));
}
