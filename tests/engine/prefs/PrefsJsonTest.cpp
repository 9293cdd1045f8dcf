// The text form used to dump a player's store and to load one for reproducing their save.
#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <cfloat>
#include <limits>

#include "engine/core/compat/BitCast.h"
#include "engine/prefs/PrefsStore.h"

namespace engine::test {
namespace {

using namespace std::string_literals;

// The alternative held by each variant picks the setter, so 5 is stored as an int, 3600.0f as a
// float and std::string("250") as text. The store is memory-only, so no test here touches a file.
std::unique_ptr<PrefsStore> StoreWith(std::initializer_list<std::pair<const char*, PrefsValue>> values) {
    auto store = PrefsStore::CreateMemoryOnly();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) store->SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&value)) store->SetString(key, *s);
    }
    return store;
}

TEST(PrefsJson, ExportSortsKeysAndMarksEachKindByItsForm) {
    // The keys go in as SavePhysical, SaveMoney, NumTime, the reverse of the sorted order, so
    // output in insertion order would fail.
    auto store = StoreWith({{"SavePhysical", 5}, {"SaveMoney", std::string("250")}, {"NumTime", 3600.0f}});
    // The form is all that tells the kinds apart: a whole float keeps its ".0", text is quoted and
    // an int stands bare.
    EXPECT_EQ(store->ExportJson(),
              "{\n"
              "  \"NumTime\": 3600.0,\n"
              "  \"SaveMoney\": \"250\",\n"
              "  \"SavePhysical\": 5\n"
              "}");
    EXPECT_EQ(PrefsStore::CreateMemoryOnly()->ExportJson(), "{}");
}

TEST(PrefsJson, ExportThenImportGivesBackEveryValueAndKind) {
    // Keys are tested as well as values: one is not ASCII and one is empty. The s suffix on
    // "text-escapes" keeps the "!" after the embedded NUL, which a plain C string would cut off.
    auto original = StoreWith({
        {"int-min", std::numeric_limits<std::int32_t>::min()},
        {"int-max", std::numeric_limits<std::int32_t>::max()},
        {"float-whole", 2.0f},
        {"float-tenth", 0.1f},
        {"float-negative-zero", -0.0f},
        {"float-max", FLT_MAX},
        {"float-denormal", std::numeric_limits<float>::denorm_min()},
        {"float-big", 1e20f},
        {"text-digits", std::string("5")},
        {"text-escapes", "quote\" backslash\\ newline\n tab\t nul\0!"s},
        {"SignInData", std::string(R"({"day":3,"last":"2024-01-01"})")},
        {"关卡", std::string("关卡1")},
        {"", std::string("empty key")},
    });
    const std::string exported = original->ExportJson();
    auto copy = PrefsStore::CreateMemoryOnly();
    std::string error;
    ASSERT_TRUE(copy->ImportJson(exported, &error)) << error << "\n" << exported;
    // Equal exports cover every key at once, but they would also agree if the export itself lost a
    // detail, such as the sign of -0.0. The direct reads below catch that.
    EXPECT_EQ(copy->ExportJson(), exported);
    EXPECT_EQ(copy->GetFloat("float-whole", -1.0f), 2.0f) << "a whole float must not come back as an int";
    EXPECT_EQ(copy->GetString("text-digits"), "5");
    // -0.0f == 0.0f is true, so only the bits show whether the sign survived.
    EXPECT_EQ(engine::compat::BitCast<std::uint32_t>(copy->GetFloat("float-negative-zero")), engine::compat::BitCast<std::uint32_t>(-0.0f));
    EXPECT_EQ(copy->GetFloat("float-denormal"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(copy->GetFloat("float-tenth"), 0.1f);
}

TEST(PrefsJson, ImportReplacesTheStoreUnlessAskedToMerge) {
    std::string error;
    auto replaced = StoreWith({{"QuitTime", std::string("old")}, {"Radar", 1}});
    // Without a mode argument the import replaces: QuitTime is not in the JSON, so it must go.
    ASSERT_TRUE(replaced->ImportJson(R"({"Radar": 3})", &error)) << error;
    EXPECT_FALSE(replaced->HasKey("QuitTime"));
    EXPECT_EQ(replaced->GetInt("Radar"), 3);

    auto merged = StoreWith({{"QuitTime", std::string("old")}, {"Radar", 1}});
    // In a merge the imported value wins for a key on both sides (Radar goes from 1 to 3), and a
    // key known only to the store stays.
    ASSERT_TRUE(merged->ImportJson(R"({"Radar": 3})", &error, ImportMode::Merge)) << error;
    EXPECT_EQ(merged->GetString("QuitTime"), "old");
    EXPECT_EQ(merged->GetInt("Radar"), 3);
}

TEST(PrefsJson, ImportAcceptsAnyJsonNumberFormForFloats) {
    auto store = PrefsStore::CreateMemoryOnly();
    std::string error;
    // A fraction or an exponent makes a number a float even when its value is whole, as 1e3 is.
    ASSERT_TRUE(store->ImportJson(R"({"a": 1e3, "b": -2.5E-1, "c": 0.0, "d": 1.0000001})", &error)) << error;
    EXPECT_EQ(store->GetFloat("a"), 1000.0f);
    EXPECT_EQ(store->GetFloat("b"), -0.25f);
    EXPECT_TRUE(store->HasKey("c"));
    // Getting the default -1 proves that "0.0" was stored as a float; an int 0 would have been
    // returned as 0.
    EXPECT_EQ(store->GetInt("c", -1), -1);
    // The decimal must round to the float just above 1, not to 1 itself.
    EXPECT_EQ(store->GetFloat("d"), 1.0000001f);
}

struct BadImport {
    const char* name;
    std::string text;
    // A part of the message to look for. An empty string is found in every message, so the 1e400
    // case only requires that some reason is given.
    const char* errorMentions;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadImport. It prints the short name, not the text, which can be tens of thousands of characters
// long.
void PrintTo(const BadImport& c, std::ostream* out) { *out << c.name; }

// Nested(2, "[", "]", "1") gives "[[1]]"; a depth of 0 gives just the inner text.
std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// The number cases sit just past a limit: 2147483648 is one above the largest 32-bit int, and 1e39
// is too big for a float but fits a double, while 1e400 fits neither. The deeply nested cases
// expect an error about the outermost wrong value; a parser that recurses once per level could run
// out of stack on them.
const BadImport kBadImports[] = {
    {"empty text", "", "not valid JSON"},
    {"not JSON", "SavePro=3", "not valid JSON"},
    {"unterminated object", R"({"a": 1)", "not valid JSON"},
    {"trailing text", R"({"a": 1} extra)", "not valid JSON"},
    {"two objects", R"({"a": 1}{"b": 2})", "not valid JSON"},
    {"array at the top", "[1, 2]", "expected a JSON object"},
    {"string at the top", R"("text")", "expected a JSON object"},
    {"number at the top", "5", "expected a JSON object"},
    {"boolean member", R"({"a": true})", "\"a\" is a boolean"},
    {"null member", R"({"good": 1, "bad": null})", "\"bad\" is null"},
    {"object member", R"({"a": {"b": 1}})", "\"a\" is an object"},
    {"array member", R"({"a": [1]})", "\"a\" is an array"},
    {"int above 32 bits", R"({"a": 2147483648})", "32-bit integer"},
    {"int below 32 bits", R"({"a": -2147483649})", "32-bit integer"},
    {"int beyond 64 bits", R"({"a": 99999999999999999999})", "32-bit integer"},
    {"float beyond 32 bits", R"({"a": 1e39})", "32-bit float"},
    {"float beyond 64 bits", R"({"a": 1e400})", ""},
    {"duplicate key", R"({"a": 1, "a": 2})", "\"a\" appears twice"},
    {"invalid UTF-8 in text", "{\"a\": \"\xff\"}", "not valid JSON"},
    {"arrays nested 10000 deep", Nested(10000, "[", "]", ""), "expected a JSON object"},
    {"objects nested 10000 deep", Nested(10000, "{\"a\":", "}", "1"), "\"a\" is an object"},
    {"deep nesting after good members", R"({"ok": 1, "deep": )" + Nested(10000, "[", "]", "") + "}",
     "\"deep\" is an array"},
};

class PrefsBadImport : public ::testing::TestWithParam<BadImport> {};

TEST_P(PrefsBadImport, IsRefusedWithAReasonAndChangesNothing) {
    // The store starts with a key so that an import which clears it before finding the error is
    // caught.
    auto store = StoreWith({{"SavePro", 4}});
    const std::string before = store->ExportJson();
    std::string error;
    EXPECT_FALSE(store->ImportJson(GetParam().text, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
    // Some texts hold a valid member before the bad one, such as "good" before "bad": null; that
    // member must not have been applied either.
    EXPECT_EQ(store->ExportJson(), before);
}

// GoogleTest wants unique test names without spaces, so "int above 32 bits" becomes
// "int_above_32_bits". Names differing only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefsBadImport, ::testing::ValuesIn(kBadImports), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
}  // namespace engine::test
