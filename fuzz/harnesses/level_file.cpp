// Level files (Resources/Scenes/<Name>.json) read by LevelParser::Parse.
//
// Invariants: no exception leaves the parser; no level comes with its reason; a level read has
// the name it was asked for, one of the places and a vantage within its bounds, every number in
// it is finite and at most a million in size, every colour within 0 ... 1, every list and path
// within the level's limits, and no walker with a path of a single point.
#include <cmath>

#include "Content/Level/LevelParser.h"
#include "Content/Level/Places.h"
#include "FuzzCheck.h"

using namespace game::level;

namespace {

constexpr const char* kName = "关卡1";

// Every number the parser reads is held to at most a million in size; a larger one, or one that
// is not finite, would wreck the geometry built from it.
constexpr float kLargest = 1e6f;

void CheckNumber(float v, const char* what) {
    FUZZ_CHECK(std::isfinite(v) && std::fabs(v) <= kLargest, std::string(what) + " is " + std::to_string(v));
}
void CheckVector(engine::Vector2 v, const char* what) {
    CheckNumber(v.x, what);
    CheckNumber(v.y, what);
}
void CheckVector(engine::Vector3 v, const char* what) {
    CheckNumber(v.x, what);
    CheckNumber(v.y, what);
    CheckNumber(v.z, what);
}
void CheckColor(const engine::Color& c, const char* what) {
    for (float channel : {c.r, c.g, c.b, c.a})
        FUZZ_CHECK(channel >= 0 && channel <= 1, std::string(what) + " has a channel outside 0 ... 1");
}
void CheckColor(const std::optional<engine::Color>& c, const char* what) {
    if (c) CheckColor(*c, what);
}
void CheckLook(const AlienLook& look) { CheckNumber(look.scale, "alien scale"); }

void CheckLevel(const LevelData& level) {
    FUZZ_CHECK(level.name == kName, "level is named \"" + level.name + "\"");
    const LightingData& l = level.lighting;
    for (float v : {l.sunPitch, l.sunYaw, l.sunIntensity, l.fogStart, l.fogEnd}) CheckNumber(v, "lighting");
    for (const auto* c : {&l.sunColor, &l.ambient, &l.skyTop, &l.skyHorizon, &l.skyBottom, &l.fogColor})
        CheckColor(*c, "lighting colour");
    if (const auto& c = level.city) {
        for (float v : {c->radius, c->minYaw, c->maxYaw, c->block, c->street, c->minHeight, c->maxHeight, c->density,
                        c->trees, c->lamps, c->roofProps, c->yards})
            CheckNumber(v, "city");
        for (const auto& colour : c->palette) CheckColor(colour, "palette");
    }
    for (const auto& b : level.buildings) {
        CheckVector(b.position, "building position");
        CheckVector(b.size, "building size");
        CheckNumber(b.height, "building height");
        CheckColor(b.color, "building colour");
    }
    for (const auto& p : level.props) {
        CheckVector(p.position, "prop position");
        CheckVector(p.size, "prop size");
        CheckNumber(p.yaw, "prop yaw");
        CheckColor(p.color, "prop colour");
    }
    for (const auto& s : level.spinners) {
        CheckVector(s.position, "spinner position");
        CheckNumber(s.speed, "spinner speed");
        CheckNumber(s.scale, "spinner scale");
    }
    for (const auto& c : level.cars) {
        for (const auto& point : c.path) CheckVector(point, "car path point");
        CheckColor(c.color, "car colour");
        CheckNumber(c.speed, "car speed");
        CheckNumber(c.turnRate, "car turn rate");
    }
    for (const auto& t : level.targets) {
        CheckVector(t.position, "target position");
        if (t.facing) CheckNumber(*t.facing, "target facing");
        CheckLook(t.look);
        CheckNumber(t.speed, "walking speed");
        FUZZ_CHECK(t.path.size() != 1 && t.path.size() <= static_cast<std::size_t>(LevelParser::kMaxPathPoints), "walker path size");
        for (const auto& stop : t.path) {
            CheckVector(stop.position, "walker path point");
            FUZZ_CHECK(stop.wait >= 0 && stop.wait <= 60, "walker wait");
        }
    }
    for (const auto& s : level.saucers) {
        CheckVector(s.start, "saucer start");
        CheckVector(s.roof, "saucer roof");
        for (float v : {s.flyInSpeed, s.flyOutSpeed, s.rotationSpeed, s.scale, s.hover}) CheckNumber(v, "saucer");
        CheckVector(s.passengerOffset, "passenger offset");
        if (s.passengerFacing) CheckNumber(*s.passengerFacing, "passenger facing");
        CheckLook(s.passenger);
    }
    FUZZ_CHECK(Places::Find(level.place) != nullptr, "place \"" + level.place + "\"");
    // The eye stays over the city's central blocks and starts looking inside the view's turn.
    const Vantage& v = level.vantage;
    CheckVector(v.eye, "vantage eye");
    FUZZ_CHECK(std::fabs(v.eye.x) <= Vantage::kMaxEyeOffset && std::fabs(v.eye.z) <= Vantage::kMaxEyeOffset &&
                   v.eye.y >= Vantage::kMinEyeHeight && v.eye.y <= Vantage::kMaxEyeHeight,
               "vantage eye out of bounds");
    FUZZ_CHECK(v.yaw >= Vantage::kMinYaw && v.yaw <= Vantage::kMaxYaw, "vantage yaw " + std::to_string(v.yaw));
    FUZZ_CHECK(v.elevation >= Vantage::kStartMinElevation && v.elevation <= Vantage::kStartMaxElevation,
               "vantage elevation " + std::to_string(v.elevation));
    FUZZ_CHECK(Vantage::PerchNamed(Vantage::NameOf(v.perch)) == v.perch, "vantage perch");
    FUZZ_CHECK(level.TargetCount() <= LevelParser::kMaxTargets, "more targets than a level may hold");
    for (const auto& c : level.cars) FUZZ_CHECK(c.path.size() <= static_cast<std::size_t>(LevelParser::kMaxPathPoints), "car path size");
    FUZZ_CHECK(level.TargetCount() == static_cast<int>(level.targets.size() + level.saucers.size()), "target count");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LevelParseResult result = LevelParser::Parse(fuzz::AsText(data, size), kName);
    if (!result.level) {
        FUZZ_CHECK(!result.problems.empty(), "no level and no reason");
        return 0;
    }
    CheckLevel(*result.level);
    return 0;
}
