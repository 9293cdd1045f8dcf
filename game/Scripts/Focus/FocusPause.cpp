/*
 * Stops and restarts a level's clock and music as the application loses and regains focus. The
 * enable, disable and focus callbacks all go through Hold, which acts only on a change of state,
 * so a repeated event does not pause or resume the music again.
 */
#include "Scripts/Focus/FocusPause.h"

#include "Scripts/Focus/GameClock.h"
#include "Scripts/Managers/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

void FocusPause::OnEnable() {
    if (!engine::Application::isFocused()) Hold(true);
}

void FocusPause::OnDisable() {
    // Leaving the level (a scene load, say) leaves no frozen or slowed clock behind.
    Hold(false);
    // Hold returns early when nothing was held, so this reset is what clears a slow motion still
    // running.
    GameClock::Reset();
}

void FocusPause::OnApplicationFocus(bool hasFocus) { Hold(!hasFocus); }

void FocusPause::Hold(bool hold) {
    if (hold == holding_) return;
    holding_ = hold;
    GameClock::SetFocusHeld(hold);
    engine::AudioSource* music = AudioManager::Instance ? AudioManager::Instance->music.Get() : nullptr;
    if (music) {
        if (hold) music->Pause();
        else music->UnPause();
    }
    engine::Debug::Log(hold ? "FOCUS: lost; the level stands still" : "FOCUS: back; the level goes on");
}
