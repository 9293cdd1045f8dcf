// Resumable routines: C++20 coroutines that a component starts and the engine resumes once per
// frame. A routine runs at once up to its first wait; it ends when it returns, when it is stopped
// by its handle, or when its owner is deactivated or destroyed.
//
//   engine::Routine Blink() {
//       for (;;) { SetAlpha(0.3f); co_await engine::WaitForSeconds{0.5f}; ... }
//   }
//   auto h = StartCoroutine(Blink());
#pragma once
#include "engine/core/compat/Coroutine.h"
#include <exception>
#include <memory>

namespace engine {

struct RoutineState;

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;  // set when the routine is started
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();  // logged; the routine ends
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// What a suspended routine waits for; kept by the scheduler.
struct RoutineState {
    Routine::Handle coroutine;
    double resumeAtTime = 0;    // resume once Time::time() reaches this
    long long resumeAtFrame = 0;  // ... and the frame count reaches this
    bool stopped = false;
    bool running = false;       // inside a resume right now
    bool finished = false;
};

// Waits until the given number of seconds of game time has passed.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Names a started routine so that it can be stopped; empty when the routine was not started.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const;  // started, not finished, not stopped
    explicit operator bool() const { return !state_.expired(); }
    std::shared_ptr<RoutineState> State() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
