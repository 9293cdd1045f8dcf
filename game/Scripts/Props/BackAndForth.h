// The next waypoint of a path walked back and forth: to the end, then back to the start, and so
// on. Cars and walking targets share it. A path of fewer than two points has nowhere else to go,
// so the index stays where it is.
#pragma once

namespace Props {

inline void StepBackAndForth(int& index, bool& forward, int count) {
    if (count < 2) return;
    if (forward && index >= count - 1) forward = false;
    else if (!forward && index <= 0) forward = true;
    index += forward ? 1 : -1;
}

}  // namespace Props
