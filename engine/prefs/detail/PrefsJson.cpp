/*
 * Turns a settings map into JSON text by hand and back again through nlohmann's event parser. The
 * writer walks the map and picks a form from the type each value holds. The reader feeds parser
 * events to PrefsSax, which fills a map and stops the parse at the first event it refuses. A
 * number's spelling, not its size, decides between integer and float, so the writer must put in
 * the point or exponent that the reader looks for.
 */
#include "engine/prefs/detail/PrefsJson.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/compat/FloatChars.h"

namespace engine::detail {
namespace {

using nlohmann::json;

std::string Quoted(const std::string& text) {
    try {
        return json(text).dump();
    } catch (const json::type_error&) {
        // Text that is not UTF-8 cannot be JSON; the export says so rather than failing whole.
        Debug::Log("PREFS: exported text " + json(text).dump(-1, ' ', false, json::error_handler_t::replace) +
                   " is not valid UTF-8; bad bytes were replaced");
        return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

std::string FloatText(float value) {
    char buffer[64];
    const auto [end, ec] = compat::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // "3600" would read back as an integer: the point keeps the kind.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

// Accepts exactly one object whose members are strings, integers or floats.
class PrefsSax : public json::json_sax_t {
public:
    PrefsMap values;
    std::string error;

    bool null() override { return Refuse("null"); }
    bool boolean(bool) override { return Refuse("a boolean"); }
    bool number_integer(json::number_integer_t v) override { return StoreInt(v); }
    bool number_unsigned(json::number_unsigned_t v) override {
        // Outside a member there is no key to name: a bare number is refused as not an object.
        if (!InMember()) return Refuse("a number");
        // Compared while still unsigned: a cast of 18446744073709551615 would give -1, which
        // StoreInt would accept as a good value.
        return v > static_cast<json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max())
                   ? OutOfRange("32-bit integer")
                   : StoreInt(static_cast<std::int64_t>(v));
    }
    bool number_float(json::number_float_t, const std::string& raw) override {
        if (!InMember()) return Refuse("a number");
        // The parser hands over integers too long for 64 bits as floats; by their form they are
        // integers, and far out of range.
        if (raw.find_first_of(".eE") == std::string::npos) return OutOfRange("32-bit integer");
        // Parsed from the raw text and not from the parser's double, so the value is rounded once,
        // straight to 32 bits. "1e5" is stored as the float 100000, while "1e39" is beyond a float
        // and is refused.
        float value = 0.0f;
        const auto [end, ec] = compat::from_chars(raw.data(), raw.data() + raw.size(), value);
        if (ec != std::errc() || end != raw.data() + raw.size()) return OutOfRange("32-bit float");
        return Store(value);
    }
    bool string(std::string& v) override {
        if (!InMember()) return Refuse("a string");
        return Store(std::move(v));
    }
    bool binary(json::binary_t&) override { return Refuse("binary data"); }
    bool start_object(std::size_t) override {
        // One object at the top level is accepted; a second start, inside a member, is refused
        // before the parser goes deeper.
        if (depth_ == 0 && !done_) {
            depth_ = 1;
            return true;
        }
        return Refuse("an object");
    }
    bool key(std::string& k) override {
        // Duplicates must be caught here: emplace in Store would silently keep the first value and
        // drop the second.
        if (values.count(k) != 0) return Fail("key \"" + k + "\" appears twice");
        key_ = std::move(k);
        haveKey_ = true;
        return true;
    }
    bool end_object() override {
        depth_ = 0;
        done_ = true;
        return true;
    }
    bool start_array(std::size_t) override { return Refuse("an array"); }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        return Fail(std::string("not valid JSON: ") + ex.what());
    }

private:
    bool InMember() const { return depth_ == 1 && haveKey_; }
    // The false goes back through the event method to the parser, which then stops. The first
    // message is kept, since it names the actual cause.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    // The wording depends on where the value stands: the text [1] gives "expected a JSON object of
    // settings, found an array", while {"a": [1]} names the key "a".
    bool Refuse(const char* what) {
        if (!InMember()) return Fail(std::string("expected a JSON object of settings, found ") + what);
        return Fail("value of \"" + key_ + "\" is " + what + "; only strings, integers and floats are allowed");
    }
    bool OutOfRange(const char* what) { return Fail("value of \"" + key_ + "\" does not fit in a " + what); }
    bool StoreInt(std::int64_t v) {
        if (!InMember()) return Refuse("a number");
        // 2147483647 passes and 2147483648 is refused; without this check the cast below would
        // change the number.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return OutOfRange("32-bit integer");
        return Store(static_cast<std::int32_t>(v));
    }
    // Callers check InMember() first. The key is moved out here, so an error message that names it
    // has to be built before this call.
    bool Store(PrefsValue value) {
        values.emplace(std::move(key_), std::move(value));
        haveKey_ = false;
        return true;
    }

    int depth_ = 0;
    bool done_ = false;
    bool haveKey_ = false;
    std::string key_;
};

}  // namespace

std::string WritePrefsJson(const PrefsMap& values) {
    if (values.empty()) return "{}";
    std::string out = "{";
    // The separator goes in front of a member: the first gets a bare line break, later ones a
    // comma too, so no comma trails after the last.
    const char* separator = "\n  ";
    for (const auto& [key, value] : values) {
        out += separator;
        separator = ",\n  ";
        out += Quoted(key);
        out += ": ";
        if (const auto* i = std::get_if<std::int32_t>(&value)) out += std::to_string(*i);
        else if (const auto* f = std::get_if<float>(&value)) out += FloatText(*f);
        else out += Quoted(std::get<std::string>(value));
    }
    out += "\n}";
    return out;
}

// All or nothing: on failure the members gathered so far are dropped with the handler. The error
// pointer may be null.
std::optional<PrefsMap> ReadPrefsJson(std::string_view text, std::string* error) {
    PrefsSax sax;
    const bool parsed = json::sax_parse(text.begin(), text.end(), &sax);
    if (!parsed) {
        if (error) *error = sax.error.empty() ? "not valid JSON" : sax.error;
        return std::nullopt;
    }
    return std::move(sax.values);
}

}  // namespace engine::detail
