// The weapon catalogue (Data/WeaponDefine.json) read by CatalogueReader::ReadWeapons.
//
// Invariants: the only failure is a CatalogueError that names the resource; an accepted catalogue
// has the starting weapon, every rifle figure lies within its bounds, and written back and read again it gives the same records in the same
// order.
#include <algorithm>

#include "CatalogueText.h"
#include "FuzzCheck.h"

using game::CatalogueError;
using game::CatalogueReader;

namespace {

constexpr const char* kSource = "Data/WeaponDefine";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::WeaponCatalogue weapons;
    try {
        weapons = CatalogueReader::ReadWeapons(fuzz::AsText(data, size), kSource);
    } catch (const CatalogueError& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with(std::string(kSource) + ": "), e.what());
        return 0;
    }
    FUZZ_CHECK(std::any_of(weapons.begin(), weapons.end(),
                           [](const auto& entry) { return entry.second.ID == WeaponData::kStartingID; }),
               "accepted without the starting weapon");
    for (const auto& entry : weapons) {
        const RifleFigures& f = entry.second.figures;
        auto inside = [](float v, float min, float max) { return v >= min && v <= max; };  // false for NaN
        FUZZ_CHECK(inside(f.Zoom, RifleFigures::kMinZoom, RifleFigures::kMaxZoom) &&
                       inside(f.Steadiness, RifleFigures::kMinScore, RifleFigures::kMaxScore) &&
                       inside(f.Handling, RifleFigures::kMinScore, RifleFigures::kMaxScore),
                   "a rifle figure outside its bounds in record " + entry.first);
    }

    const std::string written = fuzz::WriteWeapons(weapons);
    game::WeaponCatalogue again;
    try {
        again = CatalogueReader::ReadWeapons(written, kSource);
    } catch (const CatalogueError& e) {
        fuzz::Fail("written catalogue reads", __FILE__, __LINE__, std::string(e.what()) + "\n" + written);
    }
    FUZZ_CHECK(fuzz::SameCatalogue(weapons, again), "written catalogue reads back differently:\n" + written);
    return 0;
}
