// The level catalogue (Data/SceneDefine.json) read by CatalogueReader::ReadScenes.
//
// Invariants: the only failure is a CatalogueError that names the resource; an accepted catalogue
// holds exactly the levels "1" to N with counts of at least 0, and written back and read again it
// gives the same records in the same order.
#include "CatalogueText.h"
#include "FuzzCheck.h"

using game::CatalogueError;
using game::CatalogueReader;

namespace {

constexpr const char* kSource = "Data/SceneDefine";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::SceneCatalogue levels;
    try {
        levels = CatalogueReader::ReadScenes(fuzz::AsText(data, size), kSource);
    } catch (const CatalogueError& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with(std::string(kSource) + ": "), e.what());
        return 0;
    }
    FUZZ_CHECK(!levels.Empty(), "accepted without levels");
    for (std::size_t n = 1; n <= levels.Count(); ++n)
        FUZZ_CHECK(levels.Contains(std::to_string(n)), "level " + std::to_string(n) + " is missing");
    for (const auto& [key, level] : levels)
        FUZZ_CHECK(level.Count >= 0, "level \"" + key + "\" has count " + std::to_string(level.Count));

    const std::string written = fuzz::WriteScenes(levels);
    game::SceneCatalogue again;
    try {
        again = CatalogueReader::ReadScenes(written, kSource);
    } catch (const CatalogueError& e) {
        fuzz::Fail("written catalogue reads", __FILE__, __LINE__, std::string(e.what()) + "\n" + written);
    }
    FUZZ_CHECK(fuzz::SameCatalogue(levels, again), "written catalogue reads back differently:\n" + written);
    return 0;
}
