// Reads the two shipped catalogues from their JSON text: one object whose members map a key to a
// record. Record property names match without regard to letter case; a missing property leaves
// its field empty; a property of the wrong type is logged and treated as missing. A weapon's
// rifle figures ("Zoom", "Steadiness", "Handling") are optional: one missing, of the wrong type
// or outside its bounds (logged) takes the starting rifle's figure.
//
// A file that is not such an object, a record that is not an object, levels that are not
// numbered "1" to N without gaps, or no starting weapon "01" is an error: the catalogues ship
// with the game, so a broken one must stop the boot with a message that names the file.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "Scripts/Data/OrderedMap.h"
#include "Scripts/Data/ScenesData.h"
#include "Scripts/Data/WeaponData.h"

namespace game {

using WeaponCatalogue = OrderedMap<std::string, WeaponData>;
using SceneCatalogue = OrderedMap<std::string, ScenesData>;

// what() names the resource and the problem: "Data/SceneDefine: level \"3\" is missing ...".
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CatalogueReader {
public:
    // Deeper than this the text cannot be a catalogue; refusing it early keeps a hostile file
    // from costing more than a scan.
    static constexpr int kMaxNesting = 32;

    // `source` names the resource in messages and log lines, e.g. "Data/WeaponDefine".
    static WeaponCatalogue ReadWeapons(std::string_view text, std::string_view source);
    static SceneCatalogue ReadScenes(std::string_view text, std::string_view source);
};

}  // namespace game
