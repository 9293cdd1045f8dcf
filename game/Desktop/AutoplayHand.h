// The autoplay bot's hand: presses and drags of the left mouse button, fed to the engine's input
// injection one frame at a time, so the game sees them exactly as it sees a player's mouse.
//
// The bot calls Step() once a frame from its hook; the events of that step reach the game at the
// next frame's Input phase. While a gesture is under way the hand is busy and the bot waits.
#pragma once
#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class AutoplayHand {
public:
    // A drag shorter than this many frames could read as a tap on the scope's back area, which
    // closes the scope on presses of at most 0.3 s.
    static constexpr int kMinDragFrames = 24;

    bool Busy() const { return !steps_.empty(); }

    // Down at the point in this step, up at the next: a click on whatever lies there.
    void Press(engine::Vector2 point);
    // Down at `from`, then `frames` even moves to `to`, then up at `to` one step later. The view
    // turns with the moves; the press and the release themselves turn nothing.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames);

    void Step();     // injects this step's events
    void LetGo();    // drops what is left of the gesture, releasing the button if it is held

private:
    struct Event {
        enum class Kind { Move, Down, Up } kind;
        engine::Vector2 at;
    };
    std::deque<std::vector<Event>> steps_;
    bool held_ = false;
    engine::Vector2 last_;
};

}  // namespace game
