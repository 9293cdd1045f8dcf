// Watches the settings store through a run, for the player's sake: a store that can never be
// written (kept in memory only), or a save that fails during play (a full disk), is reported
// once so that the game can say so on screen; changes left pending by a failed save are saved
// again every few seconds; and at the end it tells whether changes were lost.
//
//   PrefsWatch watch(store, [](PrefsTrouble t) { ShowNotice(t); });
//   engine.AddHook(FramePhase::Input, [&] { watch.Tick(engine.time()); });
//   ...
//   bool lost = watch.SaveAtEnd();
#pragma once
#include <functional>

namespace engine {

class PrefsStore;

enum class PrefsTrouble {
    CannotSave,  // from the start: progress made in this run will not be kept
    SaveFailed,  // the first save that failed during play; it is being retried
};

class PrefsWatch {
public:
    static constexpr double kRetrySeconds = 5;

    PrefsWatch(PrefsStore& store, std::function<void(PrefsTrouble)> report);

    void Tick(double now);  // each frame, with the run's time
    // The final save; true when changes of a persistent store could not be written and are lost.
    bool SaveAtEnd();

private:
    PrefsStore& store_;
    std::function<void(PrefsTrouble)> report_;
    bool toldCannotSave_ = false;
    bool toldSaveFailed_ = false;
    double nextRetry_ = -1;  // the run's time of the next retry; < 0: none due
};

}  // namespace engine
