#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {

TweenManager::TweenManager() : engine_(Engine::Current()) {
    engine_.AddHook(FramePhase::Tween, [this] { Advance(engine_.deltaTime()); });
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    tween->createdFrame = engine_.frameCount();
    tweens_.push_back(std::move(tween));
}

void TweenManager::Advance(double seconds) {
    const long long frame = engine_.frameCount();
    // Completion actions may make or kill tweens: new ones wait for the next frame, killed ones
    // are only marked, and nothing leaves the list until the pass is over.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* t = tweens_[i].get();  // the list still owns it, even if it grows
        if (t->nested || !t->IsActive()) continue;
        try {
            t->Advance(t->createdFrame == frame ? 0.0 : seconds);
        } catch (const std::exception& e) {
            Debug::Log(std::string("TWEEN: a tween failed and was stopped: ") + e.what());
            t->state = detail::TweenCore::State::Killed;
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->nested || !t->IsActive(); });
}

int TweenManager::KillAll(const Object* target, bool complete) {
    int killed = 0;
    // By index: completing a tween runs its action, which may make new tweens.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        auto t = tweens_[i];
        if (t->nested || !t->IsActive() || !t->Involves(target)) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& t) { return !t->nested && t->IsActive() && t->Alive(); }));
}

}  // namespace engine
