// Ray casts and steps over a city-sized set of colliders: the shot's ray must stay well inside a
// frame (target: at most 20 µs a ray against 1,000 colliders).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// 1,000 static colliders on a 10 x 10 x 10 grid, 3 units apart: boxes, spheres and capsules.
void BuildCity() {
    int n = 0;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z, ++n) {
                GameObject& go = GameObject::Create("prop");
                go.transform().SetPosition({x * 3.0f, y * 3.0f, z * 3.0f});
                switch (n % 3) {
                case 0: go.AddComponent<BoxCollider>().SetSize({1, 2, 1}); break;
                case 1: go.AddComponent<SphereCollider>().SetRadius(0.6f); break;
                default: go.AddComponent<CapsuleCollider>().SetRadius(0.4f); break;
                }
            }
}

// A ray from far away through the grid, like the crosshair's ray over a level.
void BM_RaycastAgainst1000Colliders(benchmark::State& state) {
    Engine engine;
    BuildCity();
    engine.Step();
    const Ray rays[] = {
        {{13.5f, 40.0f, -30.0f}, Vector3(0.0f, -0.6f, 1.0f).Normalized()},   // lands on a prop
        {{1.5f, 1.5f, -30.0f}, {0, 0, 1}},                                   // between the rows: misses
        {{-20.0f, 13.0f, 13.0f}, Vector3(1.0f, 0.02f, 0.01f).Normalized()},  // along a row
    };
    const Ray& ray = rays[state.range(0)];
    RaycastHit hit;
    for (auto _ : state) {
        bool found = Physics::Raycast(ray, hit);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastAgainst1000Colliders)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// One frame's physics with the same grid and a few falling bodies: the moved check of every
// static collider plus the step.
void BM_FrameWith1000StaticColliders(benchmark::State& state) {
    Engine engine;
    BuildCity();
    for (int i = 0; i < 10; ++i) {
        GameObject& go = GameObject::Create("ball");
        go.transform().SetPosition({i * 3.0f + 1.5f, 40.0f, 1.5f});
        go.AddComponent<SphereCollider>();
        go.AddComponent<Rigidbody>();
    }
    engine.Step();
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWith1000StaticColliders)->Unit(benchmark::kMicrosecond);

}  // namespace
