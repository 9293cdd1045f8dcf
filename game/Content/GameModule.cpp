#include "Content/GameModule.h"

namespace game {

void RegisterGame() {}

}  // namespace game
