// Reads a level file (JSON, see LevelData.h and game/Resources/Scenes/README.md). Bad data never
// throws: a file that is not a level gives no level and the reason; a bad entry inside a good
// file is left out and named in `problems`, and the rest of the level stands.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Content/Level/LevelData.h"
#include "Scripts/Data/ScenesData.h"

namespace game::level {

struct LevelParseResult {
    std::optional<LevelData> level;     // empty when the text is not a usable level
    std::vector<std::string> problems;  // one line each; the reason when there is no level
};

class LevelParser {
public:
    // Deeper nesting than this is refused before the JSON reader sees it: no level needs more
    // than a handful of levels, and a hostile file must not exhaust the stack.
    static constexpr int kMaxDepth = 32;

    // What one level may hold. A file past any of these is not a level anyone designed: it is
    // refused whole, with the reason, before it can cost seconds or gigabytes to build.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;  // the shipped files are under 8 KB
    static constexpr int kMaxTargets = ScenesData::kMaxCount;  // standing targets and saucers together
    static constexpr int kMaxBuildings = 200;
    static constexpr int kMaxProps = 400;
    static constexpr int kMaxSpinners = 64;
    static constexpr int kMaxCars = 64;
    static constexpr int kMaxPathPoints = 64;                  // of one car's or one target's path

    static LevelParseResult Parse(std::string_view text, std::string_view levelName);
};

}  // namespace game::level
