// The speed of the level's game time, from the two things that change it: the slow motion of
// the final shot's flight, and the stop while the application has no focus (a phone's app in
// the background, a full-screen ad). Either may come and go without knowing about the other.
// Real-time rules (power regeneration, daily tallies, the ad's own countdown) never see it.
#pragma once

class GameClock {
public:
    static void SetSlowMotion(float scale);  // 1: normal speed
    static void SetFocusHeld(bool held);     // true: game time stands still
    static void Reset();                     // normal speed, nothing held (a level ends)

    static float SlowMotion();
    static bool FocusHeld();
};
