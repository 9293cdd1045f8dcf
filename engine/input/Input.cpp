/*
 * Turns queued events into the per-frame state that the static getters read. The Inject calls only
 * append to queue_; once a frame the Input-phase hook runs ApplyQueued, which clears the previous
 * frame's edges in BeginFrame and then applies events from the front. Apply refuses an event that
 * would hide an earlier change of the same button, key or finger, and that event and all behind it
 * stay queued.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// A window delivers a handful of events a frame; this many means nobody is stepping the engine.
constexpr std::size_t kMaxQueued = 4096;

// InjectMouseButton filters with this too, which is why Apply can index the button arrays without
// a check.
bool ValidButton(int button) { return button >= 0 && button < Input::kMouseButtons; }
}  // namespace

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

Input::Input() {
    // The hook captures this, so the object must stay at its address for as long as the hook can
    // run.
    Engine::Current().AddHook(FramePhase::Input, [this] { ApplyQueued(); });
}

Input& Input::Get() { return Engine::Current().Service<Input>(); }

// [Reading]

int Input::touchCount() { return static_cast<int>(Get().fingers_.size()); }

Touch Input::GetTouch(int index) {
    Input& in = Get();
    assert(index >= 0 && index < static_cast<int>(in.fingers_.size()) &&
           "Input::GetTouch: index out of range, check touchCount() first");
    // Where asserts are compiled out, a bad index gives a default Touch, whose phase reads Began.
    if (index < 0 || index >= static_cast<int>(in.fingers_.size())) return {};
    return in.fingers_[index].touch;
}

bool Input::GetMouseButton(int button) {
    assert(ValidButton(button) && "Input::GetMouseButton: buttons are 0 (left), 1 (right), 2 (middle)");
    return ValidButton(button) && Get().held_[button];
}

bool Input::GetMouseButtonDown(int button) {
    assert(ValidButton(button) && "Input::GetMouseButtonDown: buttons are 0 (left), 1 (right), 2 (middle)");
    return ValidButton(button) && Get().down_[button];
}

bool Input::GetMouseButtonUp(int button) {
    assert(ValidButton(button) && "Input::GetMouseButtonUp: buttons are 0 (left), 1 (right), 2 (middle)");
    return ValidButton(button) && Get().up_[button];
}

Vector2 Input::mousePosition() { return Get().mousePosition_; }

float Input::GetAxis(std::string_view axisName) {
    Input& in = Get();
    // A move of 30 pixels to the right reads as 3. The wheel below is not scaled.
    if (axisName == "Mouse X") return in.mouseDelta_.x * kMouseAxisScale;
    if (axisName == "Mouse Y") return in.mouseDelta_.y * kMouseAxisScale;
    if (axisName == "Mouse ScrollWheel") return in.wheel_;
    assert(false && "Input::GetAxis: the known axes are \"Mouse X\", \"Mouse Y\" and \"Mouse ScrollWheel\"");
    return 0;
}

bool Input::GetKeyDown(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    // A KeyCode beyond the array reads as not pressed, and Apply discards its events, so a new key
    // also needs a larger keyDown_.
    return index < Get().keyDown_.size() && Get().keyDown_[index];
}

// [Injection]

void Input::InjectMouseButton(int button, bool down, Vector2 position) {
    if (!ValidButton(button)) {
        Debug::Log("INPUT: mouse button " + std::to_string(button) + " ignored (known buttons are 0, 1, 2)");
        return;
    }
    Event e;
    e.kind = Event::Kind::MouseButton;
    e.button = button;
    e.down = down;
    e.position = position;
    Get().Enqueue(e);
}

void Input::InjectMouseMove(Vector2 position) {
    Event e;
    e.kind = Event::Kind::MouseMove;
    e.position = position;
    Get().Enqueue(e);
}

void Input::InjectTouch(std::int64_t fingerId, TouchPhase phase, Vector2 position) {
    Event e;
    e.kind = Event::Kind::Touch;
    e.fingerId = fingerId;
    e.phase = phase;
    e.position = position;
    Get().Enqueue(e);
}

void Input::InjectMouseWheel(float notches) {
    // wheel_ is a running sum, so one NaN or infinity would spoil the whole frame's total.
    if (!std::isfinite(notches)) return;
    Event e;
    e.kind = Event::Kind::Wheel;
    e.wheel = notches;
    Get().Enqueue(e);
}

void Input::InjectKeyDown(KeyCode key) {
    Event e;
    e.kind = Event::Kind::Key;
    e.key = key;
    Get().Enqueue(e);
}

int Input::pendingEventCount() { return static_cast<int>(Get().queue_.size()); }

void Input::Enqueue(const Event& e) {
    // When full, the newest event is dropped and the queued ones keep their order. The message is
    // logged once, and again only after an event has been accepted in between.
    if (queue_.size() >= kMaxQueued) {
        if (!overflowLogged_) Debug::Log("INPUT: event queue full, dropping new events until frames run");
        overflowLogged_ = true;
        return;
    }
    overflowLogged_ = false;
    queue_.push_back(e);
}

// [Frame step]

void Input::ApplyQueued() {
    BeginFrame();
    // Taken before any event is applied. If the first known position is (400, 300), the delta
    // stays zero instead of jumping from the default position; a move to (410, 300) in the next
    // frame gives 10.
    const bool knewMouse = mouseKnown_;
    while (!queue_.empty()) {
        // For a press and release queued together, the press sets changed_ and the release is
        // refused and stays at the front. The next BeginFrame clears changed_, and the release
        // then goes through as that frame's up edge.
        if (!Apply(queue_.front())) break;  // the rest waits, in order, for the next frame
        queue_.pop_front();
    }
    mouseDelta_ = knewMouse ? mousePosition_ - mouseAtFrameStart_ : Vector2{};
}

void Input::BeginFrame() {
    // Only the edges are cleared; held_ carries over until an opposite event arrives.
    down_.fill(false);
    up_.fill(false);
    changed_.fill(false);
    mouseAtFrameStart_ = mousePosition_;
    wheel_ = 0;
    keyDown_.fill(false);

    // Lifted fingers were reported for one frame; the others start the frame standing still.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {};
        // Deltas are measured from here, so moves within a frame add up: from x = 100 to 105 and
        // then 112 gives 12, not 7.
        f.positionAtFrameStart = f.touch.position;
        f.changedThisFrame = false;
    }
}

// A refused event must leave the state untouched, because the same event is applied again next
// frame. Each check that returns false therefore comes before the first change.
bool Input::Apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::MouseMove:
            mousePosition_ = e.position;
            mouseKnown_ = true;
            return true;
        case Event::Kind::MouseButton: {
            const int b = e.button;
            if (held_[b] == e.down) {  // a repeated press or release changes nothing but the place
                mousePosition_ = e.position;
                mouseKnown_ = true;
                return true;
            }
            if (changed_[b]) return false;
            changed_[b] = true;
            held_[b] = e.down;
            (e.down ? down_ : up_)[b] = true;
            mousePosition_ = e.position;
            mouseKnown_ = true;
            return true;
        }
        case Event::Kind::Touch: return ApplyTouch(e);
        case Event::Kind::Wheel: wheel_ += e.wheel; return true;
        case Event::Kind::Key: {
            const auto index = static_cast<std::size_t>(e.key);
            // Consumed rather than refused, since a refused event would block the queue in every
            // later frame.
            if (index >= keyDown_.size()) return true;
            if (keyDown_[index]) return false;  // a second press is the next frame's
            keyDown_[index] = true;
            return true;
        }
    }
    return true;
}

// The pointer goes into fingers_ and does not survive an insertion; ApplyTouch adds a finger only
// when this returned null.
Input::Finger* Input::FindFinger(std::int64_t fingerId) {
    for (Finger& f : fingers_)
        if (f.touch.fingerId == fingerId) return &f;
    return nullptr;
}

bool Input::ApplyTouch(const Event& e) {
    Finger* f = FindFinger(e.fingerId);
    const bool lifted = f && (f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled);
    // This includes a new Began with the same id: BeginFrame removes the lifted finger first, and
    // the event then starts a fresh one.
    if (lifted) return false;  // whatever follows a lift belongs to the next frame

    switch (e.phase) {
        case TouchPhase::Began:
            if (f) break;  // already down: read as a move
            fingers_.push_back({Touch{e.fingerId, e.position, {}, TouchPhase::Began}, e.position, true});
            return true;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!f) {
                Debug::Log("INPUT: touch " + std::to_string(e.fingerId) + " " + ToString(e.phase) +
                           " without touching down; ignored");
                return true;
            }
            if (f->changedThisFrame) return false;  // let the game see the Began frame first
            f->changedThisFrame = true;
            f->touch.phase = e.phase;
            f->touch.position = e.position;
            f->touch.deltaPosition = e.position - f->positionAtFrameStart;
            return true;
    }
    if (!f) {
        Debug::Log("INPUT: touch " + std::to_string(e.fingerId) + " moved without touching down; ignored");
        return true;
    }
    f->touch.position = e.position;
    // The new position is kept and becomes the next frame's start. Down at x = 50 and moved to 58
    // in one frame reads as 58 with delta 0, and those 8 pixels are not reported later.
    if (f->touch.phase == TouchPhase::Began) return true;  // a Began frame reports no movement
    f->touch.deltaPosition = e.position - f->positionAtFrameStart;
    // Judged by the net movement, so a finger that returns to its starting place within the frame
    // reads as Stationary.
    const bool moved = f->touch.deltaPosition.x != 0 || f->touch.deltaPosition.y != 0;
    f->touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    return true;
}

}  // namespace engine
