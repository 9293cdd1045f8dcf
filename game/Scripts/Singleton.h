// Base of the game's few process-wide plain objects (game state, catalogues, panel manager, panel
// motion). Each derives from Singleton<itself>; Instance() builds it with its parameterless
// constructor on first use and keeps it until the process ends, across every scene load.
#pragma once
#include <cassert>
#include <memory>

template <class T>
class Singleton {
public:
    static T& Instance() {
        std::unique_ptr<T>& slot = Slot();
        if (!slot) {
            assert(!constructing && "Singleton<T>::Instance() called from T's own constructor");
            constructing = true;
            struct EndConstruction {
                ~EndConstruction() { constructing = false; }
            } end;  // also when T's constructor throws, so the next call may try again
            slot = std::make_unique<T>();
        }
        return *slot;
    }

    // Test-only: drops the object so that the next Instance() builds a fresh one, as a new run
    // would. The game never calls it; a reference taken before the reset dangles after it.
    static void ResetForTests() { Slot().reset(); }

protected:
    Singleton() = default;

private:
    // The holder itself is never destroyed, so the object outlives every static destructor that
    // might still reach it while the process ends.
    static std::unique_ptr<T>& Slot() {
        static auto* slot = new std::unique_ptr<T>();
        return *slot;
    }

    static inline bool constructing = false;
};
