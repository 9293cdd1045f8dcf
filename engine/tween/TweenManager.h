// The per-engine list of running tweens, advanced by the frame's duration in the engine's tween
// phase (after updates, routines and delayed calls). Made on first use through
// Engine::Service<TweenManager>(); game code reaches it only through Tween, Sequence and Tweens.
#pragma once
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Object;
namespace detail {
class TweenCore;
}

class TweenManager {
public:
    TweenManager();  // hooks itself into the current engine's tween phase
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Add(std::shared_ptr<detail::TweenCore> tween);
    void Advance(double seconds);  // one frame; the engine calls it
    int KillAll(const Object* target, bool complete);  // tweens on or owned by target
    int ActiveCount() const;

private:
    Engine& engine_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;  // in the order they were made
};

}  // namespace engine
