/*
 * Turns yaw into a direction and points into angles seen from the eye, and maps perches to names
 * and back.
 */
#include "Content/Level/Vantage.h"

#include <cmath>

namespace game::level {

namespace {

// A new perch needs a row here; without one PerchNamed can't find it and NameOf answers "tower".
constexpr struct {
    Perch perch;
    const char* name;
} kPerchNames[] = {
    {Perch::Tower, "tower"}, {Perch::Highrise, "highrise"}, {Perch::Crane, "crane"},
    {Perch::Garden, "garden"}, {Perch::Mesa, "mesa"},
};

}  // namespace

engine::Vector3 Vantage::Forward() const {
    const float a = yaw * engine::kDeg2Rad;
    return {std::sin(a), 0, std::cos(a)};
}

float Vantage::BearingTo(engine::Vector3 point) const {
    // With x first, 0 is +z and 90 is +x; a point due -x gives -90, returned as 270.
    float bearing = std::atan2(point.x - eye.x, point.z - eye.z) * engine::kRad2Deg;
    return bearing < 0 ? bearing + 360 : bearing;
}

float Vantage::ElevationTo(engine::Vector3 point) const {
    const engine::Vector3 d = point - eye;
    return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::kRad2Deg;
}

std::optional<Perch> Vantage::PerchNamed(std::string_view name) {
    for (const auto& entry : kPerchNames)
        if (name == entry.name) return entry.perch;
    return std::nullopt;
}

const char* Vantage::NameOf(Perch perch) {
    for (const auto& entry : kPerchNames)
        if (entry.perch == perch) return entry.name;
    return "tower";
}

}  // namespace game::level
