/*
 * Turns the text of a level into LevelData, in stages that may each end the work: length, nesting,
 * JSON syntax, list sizes, then the entries. A Reader wraps one JSON node, hands back a fallback
 * for what is absent or wrong and remembers the first error, so the code that fills an entry runs
 * straight through and ok() decides at the end. The place is settled first because vantage,
 * lighting and city start from its values, and the vantage comes before the targets because a
 * bearing is measured from its eye.
 */
#include "Content/Level/LevelParser.h"

#include "Content/Level/Places.h"

#include <cmath>
#include <nlohmann/json.hpp>


namespace game::level {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

namespace {

// Nesting depth of arrays and objects, outside strings; stops counting once past the limit.
int NestingDepth(std::string_view text, int limit) {
    // The depth is raised before it is compared, so the result is at most limit + 1: with a limit
    // of 32 the 33rd open bracket returns 33 at once.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

// Reads one entry's fields; the first wrong one is remembered and the entry is dropped.
class Reader {
public:
    // Keeps a reference to the node, not a copy, so the JSON has to outlive the Reader. `where`
    // names the entry in messages, for example "props[3]".
    Reader(const json& node, std::string where) : node_(node), where_(std::move(where)) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // A node that is not an object has no keys here, so the getters fall back instead of letting
    // at() throw.
    bool Has(const char* key) const { return node_.is_object() && node_.contains(key); }

    // An absent key gives the fallback with no error and no range check; a key holding null or
    // text is an error. The range is tested on the double, before the value is narrowed to float.
    float Number(const char* key, float fallback, float lo = -1e6f, float hi = 1e6f) {
        if (!Has(key)) return fallback;
        const json& v = node_.at(key);
        if (!v.is_number()) return Fail(key, "is not a number"), fallback;
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) return Fail(key, "is out of range"), fallback;
        return static_cast<float>(d);
    }
    // Tells "not given" from a given 0. A wrong value also returns 0, but by then the error is set
    // and the entry is refused for it.
    std::optional<float> OptionalNumber(const char* key, float lo = -1e6f, float hi = 1e6f) {
        if (!Has(key)) return std::nullopt;
        return Number(key, 0, lo, hi);
    }
    std::string Text(const char* key, std::string fallback) {
        if (!Has(key)) return fallback;
        const json& v = node_.at(key);
        if (!v.is_string()) return Fail(key, "is not a text"), fallback;
        return v.get<std::string>();
    }
    // [x, z] or [x, y, z]; y is -1 ("on the surface below") for two numbers.
    Vector3 Position(const char* key, Vector3 fallback, bool required = true) {
        if (!Has(key)) {
            if (required) Fail(key, "is missing");
            return fallback;
        }
        std::vector<float> n = Numbers(node_.at(key), key);
        // [3, 7] becomes (3, -1, 7). A written height of -1 means the same, since the value alone
        // is the mark.
        if (n.size() == 2) return {n[0], -1, n[1]};
        if (n.size() == 3) return {n[0], n[1], n[2]};
        if (ok()) Fail(key, "needs 2 or 3 numbers");
        return fallback;
    }
    Vector2 Pair(const char* key, Vector2 fallback) {
        if (!Has(key)) return fallback;
        std::vector<float> n = Numbers(node_.at(key), key);
        if (n.size() == 2) return {n[0], n[1]};
        if (ok()) Fail(key, "needs 2 numbers");
        return fallback;
    }
    Vector3 Triple(const char* key, Vector3 fallback) {
        if (!Has(key)) return fallback;
        std::vector<float> n = Numbers(node_.at(key), key);
        if (n.size() == 3) return {n[0], n[1], n[2]};
        if (ok()) Fail(key, "needs 3 numbers");
        return fallback;
    }
    std::optional<Color> OptionalColor(const char* key) {
        if (!Has(key)) return std::nullopt;
        return ParseColor(node_.at(key), key);
    }
    Color ColorOr(const char* key, Color fallback) { return OptionalColor(key).value_or(fallback); }
    // Takes "#rrggbb" or a list of 3 or 4 parts. List parts are clamped to 0 ... 1 and a missing
    // fourth is 1, so [136, 170, 204] is not refused but comes out white.
    std::optional<Color> ParseColor(const json& v, const char* key) {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            // Length and digits are checked before stoul, which would throw on text without a
            // number and would let a sign or a leading space through.
            if (s.size() == 7 && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
                return Color::FromHex(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
            Fail(key, "is not a colour like \"#88aacc\"");
            return std::nullopt;
        }
        std::vector<float> n = Numbers(v, key);
        if (n.size() == 3 || n.size() == 4) {
            for (float& c : n) c = engine::Mathf::Clamp01(c);
            return Color{n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
        }
        if (ok()) Fail(key, "is not a colour");
        return std::nullopt;
    }
    // Null means either absent or of the wrong type; just the second sets the error. The pointer
    // leads into the JSON tree and is good as long as the tree is.
    const json* Child(const char* key, json::value_t type) {
        if (!Has(key)) return nullptr;
        const json& v = node_.at(key);
        if (v.type() != type) return Fail(key, "has the wrong type"), nullptr;
        return &v;
    }

    // The first error is kept because later ones may only follow from it, such as "needs at least
    // one point" after a path was refused.
    void Fail(const std::string& key, const std::string& what) {
        if (error_.empty()) error_ = where_ + ": \"" + key + "\" " + what;
    }

private:
    // One bad element empties the whole result, and 0 is a length no caller accepts. A partly read
    // list therefore cannot pass for a shorter one: [1, 2, "x"] does not become a pair.
    std::vector<float> Numbers(const json& v, const char* key) {
        std::vector<float> out;
        if (!v.is_array()) return Fail(key, "is not a list of numbers"), out;
        for (const json& e : v) {
            if (!e.is_number() || !std::isfinite(e.get<double>()) || std::fabs(e.get<double>()) > 1e5)
                return Fail(key, "holds something that is not a usable number"), std::vector<float>{};
            out.push_back(static_cast<float>(e.get<double>()));
        }
        return out;
    }

    const json& node_;
    std::string where_;
    std::string error_;
};

// "bearing" and "dist" from the player's eye instead of "pos": the way a designer thinks of a
// target's place on screen.
Vector3 PositionOf(Reader& r, const Vantage& from) {
    // "pos" wins when both are given. Bearing 0 points along +z and 90 along +x: with the eye at x
    // 5, z 10, a bearing of 90 and a dist of 40 give x 45, z 10. With neither key, Position
    // reports "pos" as missing.
    if (!r.Has("pos") && r.Has("bearing")) {
        const float bearing = r.Number("bearing", 0, -720, 720) * engine::kDeg2Rad;
        const float dist = r.Number("dist", 40, 0, 1000);
        const float y = r.Number("y", -1, -1, 500);
        return {from.eye.x + std::sin(bearing) * dist, y, from.eye.z + std::cos(bearing) * dist};
    }
    return r.Position("pos", {});
}

AlienLook LookOf(Reader& r, AlienLook look) {
    look.skin = r.Text("skin", look.skin);
    look.idle = r.Text("idle", look.idle);
    look.scale = r.Number("scale", look.scale, 0.3f, 3);
    return look;
}

// A walking target's path: points as [x, z], [x, y, z] or {"pos": [...], "wait": seconds}.
std::vector<PathPoint> ReadWalk(Reader& r, const json& list, float defaultWait) {
    std::vector<PathPoint> path;
    // Counted before a point is read; a path that is too long is refused, not cut short.
    if (list.size() > static_cast<std::size_t>(LevelParser::kMaxPathPoints)) {
        r.Fail("path", "has more than " + std::to_string(LevelParser::kMaxPathPoints) + " points");
        return path;
    }
    for (std::size_t i = 0; i < list.size() && r.ok(); ++i) {
        const std::string where = "path[" + std::to_string(i) + "]";
        // A bare list is wrapped as {"pos": list}, so one Reader handles all three forms of a
        // point.
        json point = list[i].is_array() ? json{{"pos", list[i]}} : list[i];
        if (!point.is_object()) {
            r.Fail(where, "is not a point");
            break;
        }
        Reader p(point, where);
        PathPoint stop{p.Position("pos", {}), p.Number("wait", defaultWait, 0, 60)};
        // The point's error becomes the entry's, as in: targets[2]: "path" is wrong: path[1]:
        // "pos" needs 2 or 3 numbers. It also ends the loop through r.ok().
        if (!p.ok()) r.Fail("path", "is wrong: " + p.error());
        path.push_back(stop);
    }
    if (!r.ok()) path.clear();
    return path;
}

// Runs `read` on each object of the list under `key`; entries it rejects are reported.
template <class T, class Read>
void ReadList(const json& root, const char* key, std::vector<T>& out, std::vector<std::string>& problems, Read read) {
    if (!root.contains(key)) return;
    const json& list = root.at(key);
    if (!list.is_array()) {
        problems.push_back(std::string("\"") + key + "\" is not a list; left out");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index counts entries of the file. Once an entry has been left out, it no longer
        // matches the position in `out`.
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            problems.push_back(where + " is not an object; left out");
            continue;
        }
        Reader r(list[i], where);
        // `read` returns a whole T even when a field was wrong; the Reader alone decides whether
        // it is kept.
        T item = read(r);
        if (r.ok())
            out.push_back(std::move(item));
        else
            problems.push_back(r.error() + "; left out");
    }
}

// All or nothing: the fields are laid over a copy of the place's lighting, and one wrong field
// brings back the untouched `base`, not the fields that happened to be right.
LightingData ReadLighting(const json& node, std::vector<std::string>& problems, const LightingData& base) {
    LightingData l = base;
    Reader r(node, "lighting");
    l.sunPitch = r.Number("sunPitch", l.sunPitch, -90, 90);
    l.sunYaw = r.Number("sunYaw", l.sunYaw, -720, 720);
    l.sunColor = r.ColorOr("sunColor", l.sunColor);
    l.sunIntensity = r.Number("sunIntensity", l.sunIntensity, 0, 10);
    l.ambient = r.ColorOr("ambient", l.ambient);
    l.skyTop = r.ColorOr("skyTop", l.skyTop);
    l.skyHorizon = r.ColorOr("skyHorizon", l.skyHorizon);
    l.skyBottom = r.ColorOr("skyBottom", l.skyBottom);
    // Has comes before at(), which would throw on an absent key. The value must be true or false;
    // 0 or 1 is an error.
    if (r.Has("fog") && !node.at("fog").is_boolean()) r.Fail("fog", "is not true or false");
    else if (r.Has("fog")) l.fog = node.at("fog").get<bool>();
    l.fogColor = r.ColorOr("fogColor", l.fogColor);
    l.fogStart = r.Number("fogStart", l.fogStart, 0, 1e5f);
    l.fogEnd = r.Number("fogEnd", l.fogEnd, 0, 1e5f);
    if (!r.ok()) {
        problems.push_back(r.error() + "; the place's lighting used");
        return base;
    }
    return l;
}

// Unlike lighting and vantage, a wrong field does not bring back the place's values: the level
// then has no filler city at all. Fields left out do take the place's value, except the seed,
// which becomes 1 whatever `base` holds.
std::optional<CityData> ReadCity(const json& node, std::vector<std::string>& problems, const CityData& base) {
    CityData c = base;
    Reader r(node, "city");
    c.seed = static_cast<std::uint32_t>(r.Number("seed", 1, 0, 1e9f));
    c.radius = r.Number("radius", c.radius, 0, 1000);
    const Vector2 yaw = r.Pair("yaw", {c.minYaw, c.maxYaw});
    c.minYaw = yaw.x;
    c.maxYaw = yaw.y;
    c.block = r.Number("block", c.block, 8, 200);
    c.street = r.Number("street", c.street, 4, 60);
    const Vector2 height = r.Pair("height", {c.minHeight, c.maxHeight});
    c.minHeight = height.x;
    c.maxHeight = height.y;
    // Pair checks neither order nor these limits, so it is done here: [20, 10] and [1, 10] are
    // both refused.
    if (c.minHeight < 2 || c.maxHeight < c.minHeight || c.maxHeight > 300) r.Fail("height", "needs 2 <= low <= high <= 300");
    c.density = r.Number("density", c.density, 0, 1);
    c.trees = r.Number("trees", c.trees, 0, 1);
    c.lamps = r.Number("lamps", c.lamps, 0, 1);
    c.roofProps = r.Number("roofProps", c.roofProps, 0, 1);
    c.yards = r.Number("yards", c.yards, 0, 1);
    // The place's colours are cleared only when the file brings at least one entry; an empty list
    // keeps them. One bad colour fails the whole city through r.ok().
    if (const json* palette = r.Child("palette", json::value_t::array); palette && !palette->empty()) c.palette.clear();
    if (const json* palette = r.Child("palette", json::value_t::array))
        for (const json& entry : *palette)
            if (auto color = r.ParseColor(entry, "palette")) c.palette.push_back(*color);
    if (!r.ok()) {
        problems.push_back(r.error() + "; no filler city");
        return std::nullopt;
    }
    return c;
}

// A level's own vantage, laid over its place's: any field left out keeps the place's value.
Vantage ReadVantage(const json& node, std::vector<std::string>& problems, const Vantage& base) {
    Vantage v = base;
    Reader r(node, "vantage");
    // Needed because a node that is not an object looks to the Reader like one without keys, and
    // would otherwise pass without a word.
    if (!node.is_object()) r.Fail("vantage", "is not an object");
    v.eye = r.Triple("eye", v.eye);
    if (r.ok() && (std::fabs(v.eye.x) > Vantage::kMaxEyeOffset || std::fabs(v.eye.z) > Vantage::kMaxEyeOffset ||
                   v.eye.y < Vantage::kMinEyeHeight || v.eye.y > Vantage::kMaxEyeHeight))
        r.Fail("eye", "needs x and z within 60 of the centre and a height of 6 ... 90");
    v.yaw = r.Number("yaw", v.yaw, Vantage::kMinYaw, Vantage::kMaxYaw);
    v.elevation = r.Number("elevation", v.elevation, Vantage::kStartMinElevation, Vantage::kStartMaxElevation);
    if (r.Has("perch")) {
        const std::string name = r.Text("perch", "");
        if (const std::optional<Perch> perch = Vantage::PerchNamed(name)) v.perch = *perch;
        else if (r.ok()) r.Fail("perch", "is not tower, highrise, crane, garden or mesa");
    }
    if (!r.ok()) {
        problems.push_back(r.error() + "; the place's vantage used");
        return base;
    }
    return v;
}

// Lists are counted before any entry is read; the first one past its limit refuses the level.
std::string TooManyEntries(const json& root) {
    // Something that is not a list counts as 0 here; ReadList reports it later.
    auto sizeOf = [&](const char* key) -> std::size_t {
        return root.contains(key) && root.at(key).is_array() ? root.at(key).size() : 0;
    };
    const struct {
        const char* key;
        std::size_t count;
        int limit;
    } lists[] = {
        {"targets and saucers", sizeOf("targets") + sizeOf("saucers"), LevelParser::kMaxTargets},
        {"buildings", sizeOf("buildings"), LevelParser::kMaxBuildings},
        {"props", sizeOf("props"), LevelParser::kMaxProps},
        {"spinners", sizeOf("spinners"), LevelParser::kMaxSpinners},
        {"cars", sizeOf("cars"), LevelParser::kMaxCars},
    };
    // The limit itself is allowed: 200 buildings pass, 201 give "holding 201 buildings, more than
    // the 200 a level may have, so not built". Standing targets and saucers are added up first,
    // since they share one limit.
    for (const auto& list : lists)
        if (list.count > static_cast<std::size_t>(list.limit))
            return "holding " + std::to_string(list.count) + " " + list.key + ", more than the " +
                   std::to_string(list.limit) + " a level may have, so not built";
    return {};
}

}  // namespace

// result.level is set at the very end, so each early return leaves it empty with the reason in
// `problems`. A finished level may come with problems too.
LevelParseResult LevelParser::Parse(std::string_view text, std::string_view levelName) {
    LevelParseResult result;
    if (text.size() > kMaxFileBytes) {
        result.problems.push_back(std::to_string(text.size()) + " bytes long, more than the " +
                                  std::to_string(kMaxFileBytes) + " a level file may have, so not read");
        return result;
    }
    if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
        result.problems.push_back("nested deeper than " + std::to_string(kMaxDepth) + " levels, so not read");
        return result;
    }
    // With exceptions off, bad syntax gives a discarded value instead of a throw. Comments in the
    // file are skipped.
    json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (root.is_discarded()) {
        result.problems.push_back("not valid JSON");
        return result;
    }
    if (!root.is_object()) {
        result.problems.push_back("not a JSON object");
        return result;
    }

    if (std::string tooMany = TooManyEntries(root); !tooMany.empty()) {
        result.problems.push_back(tooMany);
        return result;
    }

    LevelData level;
    level.name = std::string(levelName);
    // A differing name is reported and has no other effect; levelName is what the level is called.
    if (root.contains("name") && root.at("name").is_string() && root.at("name").get<std::string>() != levelName)
        result.problems.push_back("names itself \"" + root.at("name").get<std::string>() + "\"; built as \"" +
                                  std::string(levelName) + "\"");
    auto& problems = result.problems;
    const PlaceStyle* place = &Places::Default();
    if (root.contains("place")) {
        const json& name = root.at("place");
        // A place that is not a text gives null just as an unknown one does, and the default stays
        // in force. The report quotes at most 40 bytes of what was written.
        const PlaceStyle* found = name.is_string() ? Places::Find(name.get<std::string>()) : nullptr;
        if (found)
            place = found;
        else
            problems.push_back("\"place\" " + name.dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 40) +
                               " is not one of the places; " + place->name + " used");
    }
    level.place = place->name;
    level.vantage = place->vantage;
    if (root.contains("vantage")) level.vantage = ReadVantage(root.at("vantage"), problems, place->vantage);
    // The targets below read the vantage through this reference, so it must be final by now, and
    // `level` must not be moved before the lists are done.
    const Vantage& vantage = level.vantage;
    level.lighting = place->lighting;
    if (root.contains("lighting")) level.lighting = ReadLighting(root.at("lighting"), problems, place->lighting);
    if (root.contains("city")) level.city = ReadCity(root.at("city"), problems, place->city);

    ReadList(root, "buildings", level.buildings, problems, [](Reader& r) {
        BuildingData b;
        b.position = r.Pair("pos", {});
        if (!r.Has("pos")) r.Fail("pos", "is missing");
        b.size = r.Pair("size", b.size);
        if (b.size.x <= 0.5f || b.size.y <= 0.5f) r.Fail("size", "must be above 0.5");
        b.height = r.Number("height", b.height, 1, 300);
        b.color = r.OptionalColor("color");
        b.roof = r.Text("roof", b.roof);
        // Left out, b.balconies keeps its default; 0 means no and a number above 0 means yes. JSON
        // true is not a number, so it costs the building its place in the level.
        if (r.Has("balconies")) b.balconies = r.Number("balconies", 0, 0, 1) > 0;
        return b;
    });
    ReadList(root, "props", level.props, problems, [](Reader& r) {
        PropData p;
        p.type = r.Text("type", "crate");
        p.position = r.Position("pos", {});
        p.yaw = r.Number("yaw", 0, -720, 720);
        p.size = r.Triple("size", p.size);
        if (p.size.x <= 0 || p.size.y <= 0 || p.size.z <= 0) r.Fail("size", "must be above 0");
        p.color = r.OptionalColor("color");
        return p;
    });
    ReadList(root, "spinners", level.spinners, problems, [](Reader& r) {
        SpinnerData s;
        s.type = r.Text("type", s.type);
        s.position = r.Position("pos", {});
        s.speed = r.Number("speed", s.speed, -3600, 3600);
        s.scale = r.Number("scale", s.scale, 0.1f, 10);
        return s;
    });
    ReadList(root, "cars", level.cars, problems, [](Reader& r) {
        CarData c;
        if (const json* path = r.Child("path", json::value_t::array)) {
            if (path->size() > static_cast<std::size_t>(kMaxPathPoints)) r.Fail("path", "has more than " + std::to_string(kMaxPathPoints) + " points");
            else for (const json& point : *path) {
                if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
                    r.Fail("path", "holds a point that is not [x, z]");
                    break;
                }
                // Same limits as every other number of a level, checked before narrowing to float.
                const double x = point[0].get<double>(), z = point[1].get<double>();
                // Written as a negated "inside" test, which also turns away NaN, since each
                // comparison with it is false.
                if (!(x >= -1e6 && x <= 1e6 && z >= -1e6 && z <= 1e6)) {
                    r.Fail("path", "holds a point outside -1000000 ... 1000000");
                    break;
                }
                c.path.push_back({static_cast<float>(x), static_cast<float>(z)});
            }
        }
        // Catches an absent path and an empty list; after a bad point the earlier message stands.
        // One point is enough for a car, while a target's path needs two.
        if (c.path.empty()) r.Fail("path", "needs at least one point");
        c.color = r.ColorOr("color", c.color);
        c.speed = r.Number("speed", c.speed, 0, 100);
        c.turnRate = r.Number("turnRate", c.turnRate, 0, 100);
        c.kind = r.Text("kind", c.kind);
        return c;
    });
    ReadList(root, "targets", level.targets, problems, [&vantage](Reader& r) {
        TargetData t;
        // Read before the path, because it is the wait of the points that give none of their own.
        const float wait = r.Number("wait", 0, 0, 60);
        if (const json* path = r.Child("path", json::value_t::array)) t.path = ReadWalk(r, *path, wait);
        if (t.path.size() == 1) r.Fail("path", "needs at least two points");
        t.speed = r.Number("speed", t.speed, 0.1f, 20);
        // A walker with neither "pos" nor "bearing" starts at its first path point. When either is
        // given, it sets the position even if there is a path.
        if (t.path.empty() || r.Has("pos") || r.Has("bearing"))
            t.position = PositionOf(r, vantage);
        else
            t.position = t.path.front().position;
        t.facing = r.OptionalNumber("facing", -720, 720);
        t.look = LookOf(r, t.look);
        return t;
    });
    ReadList(root, "saucers", level.saucers, problems, [](Reader& r) {
        SaucerData s;
        s.start = r.Position("start", {});
        s.roof = r.Position("roof", {});
        s.flyInSpeed = r.Number("flyIn", s.flyInSpeed, 0, 200);
        s.flyOutSpeed = r.Number("flyOut", s.flyOutSpeed, 0, 200);
        s.rotationSpeed = r.Number("spin", s.rotationSpeed, -3600, 3600);
        s.scale = r.Number("scale", s.scale, 0.2f, 5);
        s.hover = r.Number("hover", s.hover, 0, 40);
        if (const json* node = r.Child("passenger", json::value_t::object)) {
            // The passenger gets a Reader of its own, and its error is handed up, so a bad
            // passenger drops the whole saucer. Without a "passenger" object the defaults stay.
            Reader p(*node, "passenger");
            s.passengerOffset = p.Pair("offset", s.passengerOffset);
            s.passengerFacing = p.OptionalNumber("facing", -720, 720);
            s.passenger = LookOf(p, s.passenger);
            if (!p.ok()) r.Fail("passenger", "is wrong: " + p.error());
        }
        return s;
    });
    result.level = std::move(level);
    return result;
}

}  // namespace game::level
