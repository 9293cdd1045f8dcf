// The looks of the city's small things, appended into a block's mesh: trees, street lamps,
// roof clutter (water tanks, antennas, AC boxes) and the designer's props (crates, walls,
// billboards, benches, parked cars). Each stands on `base`, turned by `yaw` degrees.
#pragma once
#include <cstdint>

#include "Content/Level/LevelData.h"
#include "Content/Level/MeshBuilder.h"

namespace game::level::PropModels {

void Tree(MeshBuilder& b, engine::Vector3 base, float scale, std::uint32_t seed);
void Lamp(MeshBuilder& b, engine::Vector3 base, float yaw);
void WaterTank(MeshBuilder& b, engine::Vector3 base, float scale);
void Antenna(MeshBuilder& b, engine::Vector3 base, float scale);
void AcUnits(MeshBuilder& b, engine::Vector3 base, float scale, std::uint32_t seed);
void Car(MeshBuilder& b, engine::Vector3 base, float yaw, engine::Color paint, bool van = false);
// A designer's prop by its type; an unknown type is drawn as a crate.
void Prop(MeshBuilder& b, const PropData& prop);

// Shared unit primitives (centred, size 1) the models are made of.
const engine::Mesh& UnitBox();
const engine::Mesh& UnitCylinder();  // along y, 8 sides
const engine::Mesh& UnitSphere();    // low-poly
const engine::Mesh& UnitBlob();      // lower still: tree crowns, of which a city has hundreds
const engine::Mesh& UnitCone();

}  // namespace game::level::PropModels
