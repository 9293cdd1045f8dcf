// UTF-8 to code points for text layout. Malformed bytes become U+FFFD, one per bad sequence, so
// broken text from a data file still lays out and shows where it is broken.
#pragma once
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
