// One piece of work that is too slow for a single frame, done in steps: each call does a little
// more and returns how far the whole is, from 0 to 1; 1 (or more) means finished, and the step is
// not called again. A loading screen runs such steps one a frame (AsyncOperation::AddWork), so
// that a level's meshes or music are ready when it opens instead of stalling its first frame.
#pragma once
#include <functional>

namespace engine {

using WorkStep = std::function<float()>;

}  // namespace engine
