// The two text tables as they were built into the game, for when the resource folder has none.
#pragma once
#include <string_view>

namespace game {

std::string_view ShippedChineseTable();
std::string_view ShippedEnglishTable();

}  // namespace game
