// The seeded filler city: a grid of blocks around the vantage tower with streets between them,
// each block split into lots that hold buildings of varied height and colour, trees along the
// sidewalks and lamps at the corners. Lots that would cover a designed building or a target's
// spot are left empty, and a filler building that stands in a line of sight is lowered below it
// or left out.
#pragma once
#include <vector>

#include "Content/Level/CityPlan.h"
#include "Content/Level/LevelData.h"
#include "Content/Level/LevelGeometry.h"

namespace game::level {

struct Sightline {
    engine::Vector3 from, to;
};

class CityGenerator {
public:
    static constexpr float kSightMargin = 0.7f;  // clearance kept around each line of sight

    // `keepClear` are the footprints nothing of the filler may take (designed buildings and
    // the targets' spots); `sightlines` must stay unblocked by the filler.
    static CityPlan Generate(const CityData& city, const std::vector<SolidBox>& keepClear,
                             const std::vector<Sightline>& sightlines);
    // The default facade tints when a city names none.
    static const std::vector<engine::Color>& DefaultPalette();
};

}  // namespace game::level
