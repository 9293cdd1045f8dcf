// The windowed run's frame loop. On the desktop it is a plain loop; in the browser the page's
// animation-frame callback calls the frame instead, because a page must return to the browser
// between frames to be drawn and to receive input.
//
//   RunMainLoop([state] { return state->Frame(); }, [state] { state->Finish(); });
//
// In the browser RunMainLoop does not return to its caller: everything the frame or the finish
// uses must live on the heap (captured by value), never on the caller's stack.
#pragma once
#include <functional>

namespace engine {

// Calls frame() until it returns false, then finish() once.
void RunMainLoop(std::function<bool()> frame, std::function<void()> finish);

// True when RunMainLoop hands the frames to the browser and never returns.
bool MainLoopReturns();

}  // namespace engine
