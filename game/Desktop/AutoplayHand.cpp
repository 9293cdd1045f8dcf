#include "Desktop/AutoplayHand.h"

#include <algorithm>
#include <cassert>

#include "engine/input/Input.h"

namespace game {

using engine::Vector2;

void AutoplayHand::Press(Vector2 point) {
    assert(!Busy() && "AutoplayHand::Press: a gesture is still under way");
    steps_.push_back({{Event::Kind::Move, point}, {Event::Kind::Down, point}});
    steps_.push_back({{Event::Kind::Up, point}});
}

void AutoplayHand::Drag(Vector2 from, Vector2 to, int frames) {
    assert(!Busy() && "AutoplayHand::Drag: a gesture is still under way");
    frames = std::max(frames, 1);
    steps_.push_back({{Event::Kind::Move, from}, {Event::Kind::Down, from}});
    for (int i = 1; i <= frames; ++i)
        steps_.push_back({{Event::Kind::Move, from + (to - from) * (static_cast<float>(i) / frames)}});
    // The release comes a step after the last move, so that no movement falls into the frame
    // that lets go (which the view would not turn by).
    steps_.push_back({{Event::Kind::Up, to}});
}

void AutoplayHand::Step() {
    if (steps_.empty()) return;
    for (const Event& e : steps_.front()) {
        switch (e.kind) {
            case Event::Kind::Move: engine::Input::InjectMouseMove(e.at); break;
            case Event::Kind::Down: engine::Input::InjectMouseButton(0, true, e.at); held_ = true; break;
            case Event::Kind::Up: engine::Input::InjectMouseButton(0, false, e.at); held_ = false; break;
        }
        last_ = e.at;
    }
    steps_.pop_front();
}

void AutoplayHand::LetGo() {
    steps_.clear();
    if (held_) engine::Input::InjectMouseButton(0, false, last_);
    held_ = false;
}

}  // namespace game
