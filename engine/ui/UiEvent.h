// A list of listeners called in the order they were added (a button's onClick, a slider's
// onValueChanged). Listeners may add or remove listeners, or destroy the widget, while being
// called: the call goes to the listeners present when it started. A listener that throws is
// written to the debug log and the others still run.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {  // returns an id for RemoveListener
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Debug::Log(std::string("ERROR: a UI listener failed: ") + ex.what());
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine::ui
