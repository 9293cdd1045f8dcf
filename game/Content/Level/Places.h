// The districts a level can be set in. A place gives the level its look before the level file
// says anything: sun, sky and fog, the filler city's heights, density and facade tints, the
// colour of the streets, where the player stands and what on, what else stands in the district
// (cranes and containers, neon and lit windows, rooftop gardens, a highway and mesas) and the
// ambient bed that plays under the music. The level file's own "lighting" and "city" keys are
// laid over the place's values.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Content/Level/LevelData.h"
#include "Content/Level/Vantage.h"

namespace game::level {

enum class Dressing { None, Harbour, Downtown, Garden, Highway };

struct PlaceStyle {
    std::string name;
    LightingData lighting;
    CityData city;             // seed and reach come from the level file
    engine::Color ground;      // the streets
    engine::Color sidewalk;
    engine::Color tower;       // the player's perch
    Vantage vantage;           // where the player stands and looks from
    Dressing dressing = Dressing::None;
    std::string ambient;       // a clip under "AudioSource/Ambient/", "" for none
};

class Places {
public:
    static constexpr const char* kDefault = "city";
    static constexpr const char* kAmbientFolder = "AudioSource/Ambient/";

    // The place of that name, or null when there is none.
    static const PlaceStyle* Find(std::string_view name);
    static const PlaceStyle& Default();
    static std::vector<std::string> Names();  // in the order they are listed
};

}  // namespace game::level
