// Reads a level file (JSON, see LevelData.h and game/Resources/Scenes/README.md). Bad data never
// throws: a file that is not a level gives no level and the reason; a bad entry inside a good
// file is left out and named in `problems`, and the rest of the level stands.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Content/Level/LevelData.h"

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

    static LevelParseResult Parse(std::string_view text, std::string_view levelName);
};

}  // namespace game::level
