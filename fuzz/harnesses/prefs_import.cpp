// Settings imports (--prefs FILE, the form dump-prefs prints) read by PrefsStore::ImportJson into
// memory-only stores, in both import modes.
//
// Invariants: a refused import says why (a text that is no object as such) and leaves the store
// as it was; an accepted one holds only finite floats, and its export imports into a fresh store
// that exports the same text.
#include <cmath>

#include "FuzzCheck.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/detail/PrefsJson.h"

using engine::ImportMode;
using engine::PrefsStore;

namespace {

constexpr const char* kSentinel = "fuzz.sentinel";

void CheckImport(std::string_view text, ImportMode mode) {
    auto store = PrefsStore::CreateMemoryOnly();
    store->SetInt(kSentinel, 7);
    store->SetString("SaveMoney", "250");
    const std::string before = store->ExportJson();

    std::string error;
    if (!store->ImportJson(text, &error, mode)) {
        FUZZ_CHECK(!error.empty(), "refused without a reason");
        // Members are named only when there are members: a text that is no object is refused as such.
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first != std::string_view::npos && text[first] != '{')
            FUZZ_CHECK(error.starts_with("expected a JSON object") || error.starts_with("not valid JSON"),
                       "a text that is no object is refused with: " + error);
        FUZZ_CHECK(store->ExportJson() == before, "a refused import changed the store: " + error);
        return;
    }

    const std::string exported = store->ExportJson();
    const auto values = engine::detail::ReadPrefsJson(exported, &error);
    FUZZ_CHECK(values, "the export of an accepted import does not read: " + error + "\n" + exported);
    for (const auto& [key, value] : *values)
        if (const float* f = std::get_if<float>(&value))
            FUZZ_CHECK(std::isfinite(*f), "key \"" + key + "\" holds a float that is not finite");
    if (mode == ImportMode::Merge)
        FUZZ_CHECK(store->HasKey(kSentinel), "a merge lost a key it did not import");

    auto copy = PrefsStore::CreateMemoryOnly();
    FUZZ_CHECK(copy->ImportJson(exported, &error), "the export does not import: " + error + "\n" + exported);
    FUZZ_CHECK(copy->ExportJson() == exported, "export -> import -> export differs:\n" + exported + "\n" +
                                                   copy->ExportJson());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    CheckImport(text, ImportMode::Replace);
    CheckImport(text, ImportMode::Merge);
    return 0;
}
