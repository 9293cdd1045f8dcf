// A text resource (a catalogue, a level file) as it was shipped.
#pragma once
#include <string>

namespace engine {

struct TextAsset {
    std::string name;  // the file name without its extension
    std::string text;  // UTF-8, without a leading byte-order mark
};

}  // namespace engine
