// How a looping tween starts its next run.
#pragma once

namespace engine {

enum class LoopType {
    Restart,  // jump back to the start value and run again
    Yoyo,     // run backwards to the start value, then forwards again
};

}  // namespace engine
