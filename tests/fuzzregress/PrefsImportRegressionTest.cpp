// Inputs found by the prefs_import fuzz harness (fuzz/), kept so that the faults stay mended.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PrefsStore.h"

namespace engine::test {
namespace {

// A bare number too large for 64 signed bits was refused as if it were the value of a member
// named "": the message named a key that the text does not have.
TEST(PrefsImportRegression, HugeBareNumberIsRefusedAsNotAnObjectWithoutNamingAKey) {
    const std::string texts[] = {
        "18446744073709551615",
        "9223372036854775808",
        "  18446744073709551444\"cars\"44444{",  // as the fuzzer found it
    };
    for (const std::string& text : texts) {
        auto store = PrefsStore::CreateMemoryOnly();
        store->SetInt("SavePhysical", 5);
        std::string error;
        EXPECT_FALSE(store->ImportJson(text, &error)) << text;
        EXPECT_EQ(error, "expected a JSON object of settings, found a number") << text;
        EXPECT_EQ(store->GetInt("SavePhysical"), 5) << "a refused import changed the store: " << text;
    }
}

}  // namespace
}  // namespace engine::test
