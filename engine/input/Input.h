// Touches, mouse buttons, mouse axes, the wheel and the few keys of the running engine, read by the game once a frame.
//
// Every event, from the window, an automation script or a test, enters through the Inject calls.
// Events are queued and applied at the Input phase of the next frame, in the order they came.
// A button or a finger changes state at most once a frame: a press and its release that arrive
// within one frame give one frame with the button down and the next with it released, so no
// reader misses a tap. The events after such a second change wait for the next frame too, which
// keeps the order intact.
//
// Positions are pixels of the drawable with y = 0 at the bottom row (see Screen).
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace engine {

// The keys the game reads. Escape is also the phone's back key.
enum class KeyCode { Escape, Space };

class Input {
public:
    static constexpr int kMouseButtons = 3;   // 0 left, 1 right, 2 middle
    static constexpr float kMouseAxisScale = 0.1f;

    Input();  // a per-engine service (Engine::Service<Input>); hooks itself into the Input phase

    // [Touches] this frame's fingers, in the order they touched down
    static int touchCount();
    static Touch GetTouch(int index);  // asserts 0 <= index < touchCount()

    // [Mouse]
    static bool GetMouseButton(int button);      // held during this frame
    static bool GetMouseButtonDown(int button);  // went down at this frame
    static bool GetMouseButtonUp(int button);    // went up at this frame
    static Vector2 mousePosition();
    // "Mouse X", "Mouse Y": the mouse movement of this frame in pixels x 0.1 (up and right positive).
    // "Mouse ScrollWheel": the wheel's notches of this frame, positive away from the user.
    static float GetAxis(std::string_view axisName);

    // [Keys]
    static bool GetKeyDown(KeyCode key);  // went down at this frame

    // [Injection] applied at the next frame's Input phase
    static void InjectMouseButton(int button, bool down, Vector2 position);
    static void InjectMouseMove(Vector2 position);
    static void InjectTouch(std::int64_t fingerId, TouchPhase phase, Vector2 position);
    static void InjectMouseWheel(float notches);
    static void InjectKeyDown(KeyCode key);
    static int pendingEventCount();  // events waiting for a later frame

private:
    struct Event {
        enum class Kind { MouseButton, MouseMove, Touch, Wheel, Key } kind = Kind::MouseMove;
        int button = 0;
        bool down = false;
        std::int64_t fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
        float wheel = 0;
        KeyCode key = KeyCode::Escape;
    };
    struct Finger {
        Touch touch;
        Vector2 positionAtFrameStart;
        bool changedThisFrame = false;  // began, ended or was cancelled at this frame
    };

    static Input& Get();
    void Enqueue(const Event& e);
    void ApplyQueued();   // the Input-phase step
    void BeginFrame();
    bool Apply(const Event& e);  // false: the event must wait for the next frame
    bool ApplyTouch(const Event& e);
    Finger* FindFinger(std::int64_t fingerId);

    std::deque<Event> queue_;
    bool overflowLogged_ = false;

    std::array<bool, kMouseButtons> held_{};
    std::array<bool, kMouseButtons> down_{};
    std::array<bool, kMouseButtons> up_{};
    std::array<bool, kMouseButtons> changed_{};
    Vector2 mousePosition_;
    Vector2 mouseAtFrameStart_;
    Vector2 mouseDelta_;
    float wheel_ = 0;
    std::array<bool, 2> keyDown_{};  // by KeyCode
    bool mouseKnown_ = false;  // no movement is read before the first position arrives

    std::vector<Finger> fingers_;
};

}  // namespace engine
