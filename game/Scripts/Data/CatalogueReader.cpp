#include "Scripts/Data/CatalogueReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/Data/StoreKeys.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"

namespace game {
namespace {

// A plain (sorted) object: nlohmann's insertion-ordered one finds keys by a linear search, which
// makes a large file quadratic. The file order of the records is taken from the parse instead.
using Json = nlohmann::json;

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Letter case is folded for ASCII only: the property names are English words.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) { return a.size() == b.size() && Lower(a) == Lower(b); }

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest reads well.
std::string WithoutExceptionTag(std::string_view what) {
    if (!what.empty() && what.front() == '[') {
        size_t close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    return std::string(what);
}

// Builds the document from the parser's events, so that it can refuse deep nesting before
// building it and note the order of the record keys. (The parser's own callback form does the
// same but rescans an object for every member, which makes a large file quadratic.)
class RecordObjectBuilder : public nlohmann::json_sax<Json> {
public:
    Json root;
    std::vector<std::string> order;       // record keys in the order they first stand
    std::vector<std::string> duplicates;  // record keys given again
    std::string syntaxError;              // why the parse stopped, when the text is not JSON
    bool tooDeep = false;

    bool null() override { return Put(nullptr); }
    bool boolean(bool v) override { return Put(v); }
    bool number_integer(number_integer_t v) override { return Put(v); }
    bool number_unsigned(number_unsigned_t v) override { return Put(v); }
    bool number_float(number_float_t v, const string_t&) override { return Put(v); }
    bool string(string_t& v) override { return Put(std::move(v)); }
    bool binary(binary_t&) override { return false; }  // JSON text has none
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& k) override {
        if (open_.size() == 1) {
            if (seen_.insert(k).second)
                order.push_back(k);
            else
                duplicates.push_back(k);
        }
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        syntaxError = e.what();
        return false;
    }

private:
    // Puts a value where the parse stands: the root, the next element, or the member of the last
    // key (a repeated key takes the later value). Pointers to the open containers stay valid:
    // only the innermost one grows, and it is the last pointer kept.
    Json* Place(Json&& value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        Json& member = container[key_];
        member = std::move(value);
        return &member;
    }
    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json container) {
        if (open_.size() >= static_cast<std::size_t>(CatalogueReader::kMaxNesting)) {
            tooDeep = true;
            return false;
        }
        open_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    std::vector<Json*> open_;
    std::string key_;
    std::set<std::string> seen_;
};

// The records of a catalogue and the order in which their keys first stand in the file.
struct RecordObject {
    Json root;
    std::vector<std::string> order;
};

RecordObject ParseRecordObject(std::string_view text, const std::string& source, std::string_view kind) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw CatalogueError(source + ": the text is empty");

    RecordObjectBuilder builder;
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        if (builder.tooDeep)
            throw CatalogueError(source + ": nested deeper than " + std::to_string(CatalogueReader::kMaxNesting) +
                                 " levels");
        throw CatalogueError(source + ": not valid JSON: " + WithoutExceptionTag(builder.syntaxError));
    }
    for (const std::string& key : builder.duplicates)
        engine::Debug::Log("DATA: " + source + ": key " + Quote(key) + " appears twice; the later record is used");

    if (!builder.root.is_object())
        throw CatalogueError(source + ": expected an object of " + std::string(kind) + " records");
    for (const std::string& key : builder.order)
        if (!builder.root.at(key).is_object()) throw CatalogueError(source + ": record " + Quote(key) + " is not an object");
    return {std::move(builder.root), std::move(builder.order)};
}

// Reads the properties of one record and logs those of the wrong type.
class RecordReader {
public:
    RecordReader(const std::string& source, const std::string& key) : source_(source), key_(key) {}

    std::optional<std::string> Text(std::string_view property, const Json& value) const {
        if (value.is_string()) return value.get<std::string>();
        Ignore(property, value, "a text");
        return std::nullopt;
    }

    std::optional<std::int32_t> Int(std::string_view property, const Json& value) const {
        constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
        constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax))
                return static_cast<std::int32_t>(value.get<std::uint64_t>());
        } else if (value.is_number_integer()) {
            const std::int64_t v = value.get<std::int64_t>();
            if (v >= kMin && v <= kMax) return static_cast<std::int32_t>(v);
        }
        Ignore(property, value, "a whole number of 32 bits");
        return std::nullopt;
    }

    // A number within [min, max]; NaN, infinities, texts and the like are refused with a line.
    std::optional<float> Figure(std::string_view property, const Json& value, float min, float max) const {
        if (!value.is_number()) {
            Ignore(property, value, "a number", "the starting rifle's figure is used");
            return std::nullopt;
        }
        const double v = value.get<double>();
        if (!std::isfinite(v) || v < min || v > max) {
            Ignore(property, value, "a number from " + engine::FloatText(min) + " to " + engine::FloatText(max),
                   "the starting rifle's figure is used");
            return std::nullopt;
        }
        return static_cast<float>(v);
    }

    void Note(const std::string& problem) const {
        engine::Debug::Log("DATA: " + source_ + ": record " + Quote(key_) + ": " + problem);
    }

private:
    void Ignore(std::string_view property, const Json& value, std::string_view expected,
                std::string_view instead = "treated as missing") const {
        Note(Quote(property) + " should be " + std::string(expected) + ", not " + value.dump(-1, ' ', false,
             Json::error_handler_t::replace) + "; " + std::string(instead));
    }

    const std::string& source_;
    const std::string& key_;
};

bool IsWholeNumberText(std::string_view s) {
    if (s.empty() || s.size() > 9) return false;  // nine digits stay far inside 32 bits
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The record's property for a field, whatever its letter case. Two spellings of one field in
// one record ("Name" and "name") are a slip in the file: logged, and the first in letter order
// is used.
const Json* FindProperty(const RecordReader& reader, const Json& record, std::string_view field) {
    const Json* found = nullptr;
    std::string foundName;
    for (const auto& [property, value] : record.items()) {
        if (!SameIgnoringCase(property, field)) continue;
        if (found) {
            reader.Note("both " + Quote(foundName) + " and " + Quote(property) + " are given; " + Quote(foundName) +
                        " is used");
            continue;
        }
        found = &value;
        foundName = property;
    }
    return found;
}

// The rifle figures a record gives; those it leaves out (or gives wrong) are filled in later from
// the starting rifle, which may stand anywhere in the file.
struct GivenFigures {
    std::optional<float> zoom, steadiness, handling;

    void Read(const RecordReader& reader, const Json& record) {
        auto read = [&](const char* field, float min, float max, std::optional<float>& into) {
            if (const Json* value = FindProperty(reader, record, field)) into = reader.Figure(field, *value, min, max);
        };
        read("Zoom", RifleFigures::kMinZoom, RifleFigures::kMaxZoom, zoom);
        read("Steadiness", RifleFigures::kMinScore, RifleFigures::kMaxScore, steadiness);
        read("Handling", RifleFigures::kMinScore, RifleFigures::kMaxScore, handling);
    }
    RifleFigures Over(const RifleFigures& base) const {
        return {zoom.value_or(base.Zoom), steadiness.value_or(base.Steadiness), handling.value_or(base.Handling)};
    }
};

WeaponData ReadWeapon(const RecordReader& reader, const Json& record, GivenFigures& figures) {
    WeaponData weapon;
    figures.Read(reader, record);
    for (auto [field, text] : {std::pair{"ID", &weapon.ID}, {"Name", &weapon.Name}, {"Money", &weapon.Money}})
        if (const Json* value = FindProperty(reader, record, field))
            if (auto v = reader.Text(field, *value)) *text = *v;
    if (const Json* value = FindProperty(reader, record, "Status"))
        if (auto v = reader.Int("Status", *value)) weapon.Status = *v;

    // The shop parses the price when it compares it with the balance.
    if (!weapon.Money.empty() && !IsWholeNumberText(weapon.Money))
        reader.Note("Money " + Quote(weapon.Money) + " is not a whole number of coins");
    return weapon;
}

ScenesData ReadLevel(const RecordReader& reader, const Json& record) {
    ScenesData level;
    if (const Json* value = FindProperty(reader, record, "Name"))
        if (auto v = reader.Text("Name", *value)) level.Name = *v;
    if (const Json* value = FindProperty(reader, record, "Count")) {
        if (auto v = reader.Int("Count", *value)) {
            if (*v < 0)
                reader.Note("\"Count\" " + std::to_string(*v) + " is below 0; treated as missing");
            else if (*v > ScenesData::kMaxCount)
                reader.Note("\"Count\" " + std::to_string(*v) + " is more than the " + std::to_string(ScenesData::kMaxCount) +
                            " targets a level may hold; the level will refuse to start");
            // Kept as it is: the level compares it with its file and says what is wrong on screen.
            if (*v >= 0) level.Count = *v;
        }
    }
    return level;
}

}  // namespace

WeaponCatalogue CatalogueReader::ReadWeapons(std::string_view text, std::string_view sourceName) {
    const std::string source(sourceName);
    const RecordObject records = ParseRecordObject(text, source, "weapon");

    WeaponCatalogue weapons;
    std::set<std::string> ids;
    std::map<std::string, GivenFigures> given;  // by record key: a repeated key's later record counts
    for (const std::string& key : records.order) {
        GivenFigures figures;
        WeaponData weapon = ReadWeapon(RecordReader(source, key), records.root.at(key), figures);
        if (StoreKeys::IsNonWeaponKey(weapon.ID)) {
            // Its ownership would be stored over that key: a purchase would rewrite the balance,
            // the progress or a setting.
            engine::Debug::Log("DATA: " + source + ": record " + Quote(key) + ": weapon ID " + Quote(weapon.ID) +
                               " is a stored key of the game; the weapon is not listed");
            continue;
        }
        if (!weapon.ID.empty() && !ids.insert(weapon.ID).second)
            engine::Debug::Log("DATA: " + source + ": weapon ID " + Quote(weapon.ID) + " is used by more than one record");
        weapons.InsertOrAssign(key, std::move(weapon));
        given[key] = figures;
    }
    if (!ids.count(WeaponData::kStartingID))
        throw CatalogueError(source + ": no weapon with ID \"" + WeaponData::kStartingID +
                             "\", the weapon every player starts with");

    // The starting rifle's own figures over the built-in ones, then every rifle's over those.
    RifleFigures starting;
    for (const auto& [key, weapon] : weapons)
        if (weapon.ID == WeaponData::kStartingID) {
            starting = given[key].Over(starting);
            break;
        }
    WeaponCatalogue withFigures;
    for (const auto& [key, weapon] : weapons) {
        WeaponData rifle = weapon;
        rifle.figures = given[key].Over(starting);
        withFigures.InsertOrAssign(key, std::move(rifle));
    }
    return withFigures;
}

SceneCatalogue CatalogueReader::ReadScenes(std::string_view text, std::string_view sourceName) {
    const std::string source(sourceName);
    const RecordObject records = ParseRecordObject(text, source, "level");

    SceneCatalogue levels;
    for (const std::string& key : records.order)
        levels.InsertOrAssign(key, ReadLevel(RecordReader(source, key), records.root.at(key)));

    // Levels are looked up by the decimal text of the progress and counted for "is there a next
    // one", so the keys must be exactly "1" to N.
    if (levels.Empty()) throw CatalogueError(source + ": no levels");
    const std::string last = std::to_string(levels.Count());
    for (size_t n = 1; n <= levels.Count(); ++n)
        if (!levels.Contains(std::to_string(n)))
            throw CatalogueError(source + ": levels must be numbered \"1\" to \"" + last + "\" without gaps; \"" +
                                 std::to_string(n) + "\" is missing");
    return levels;
}

}  // namespace game
