/*
 * Turns the store's failure count into at most one notice of each kind and a timed retry of Save.
 * A memory-only store leaves Tick before the retry logic. The first failing Tick arms nextRetry_,
 * and a count back at zero disarms it.
 */
#include "engine/prefs/PrefsWatch.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

PrefsWatch::PrefsWatch(PrefsStore& store, std::function<void(PrefsTrouble)> report)
    : store_(store), report_(std::move(report)) {}

void PrefsWatch::Tick(double now) {
    if (!store_.IsPersistent()) {
        if (!toldCannotSave_ && report_) report_(PrefsTrouble::CannotSave);
        toldCannotSave_ = true;
        return;
    }
    if (store_.failedSaves() == 0) {
        nextRetry_ = -1;
        return;
    }
    if (!toldSaveFailed_) {
        toldSaveFailed_ = true;
        if (report_) report_(PrefsTrouble::SaveFailed);
    }
    if (nextRetry_ < 0) nextRetry_ = now + kRetrySeconds;
    // A failure first seen at 10 s is retried from 15 s on.
    if (now < nextRetry_ || !store_.HasPendingChanges()) return;
    const int failed = store_.failedSaves();
    if (store_.Save())
        Debug::Log("PREFS: the pending changes were saved after " + std::to_string(failed) + " failed attempts");
    nextRetry_ = now + kRetrySeconds;
}

bool PrefsWatch::SaveAtEnd() {
    if (!store_.IsPersistent()) return false;
    return !store_.Save() && store_.HasPendingChanges();
}

}  // namespace engine
