/*
 * Carries the out-of-line parts of routines: error logging, handle ownership and the two waits. A
 * wait writes the earliest time and frame for the next resume into the state shared with the
 * scheduler, and RoutineHandle reads that same state through a weak pointer.
 */
#include "engine/core/Routine.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::Log(std::string("ERROR: a routine failed: ") + e.what());
    } catch (...) {
        Debug::Log("ERROR: a routine failed with an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();  // never started
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    if (auto& s = h.promise().state) {
        Engine& e = Engine::Current();
        // Time and frame must both be reached, so even a wait of 0 seconds resumes on the next
        // frame at the earliest.
        s->resumeAtTime = e.time() + seconds;
        s->resumeAtFrame = e.frameCount() + 1;
    }
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    if (auto& s = h.promise().state) {
        Engine& e = Engine::Current();
        s->resumeAtTime = 0;
        s->resumeAtFrame = e.frameCount() + 1;
    }
}

bool RoutineHandle::Running() const {
    auto s = state_.lock();
    return s && !s->stopped && !s->finished;
}

}  // namespace engine
