// The names of the game's clips: music under "AudioSource/Music/", effects under
// "AudioSource/Sound/".
#pragma once
#include <string>

struct MusicData {
    static inline const std::string le1 = "music1";           // main menu
    static inline const std::string le2 = "music2";           // lucky wheel
    static inline const std::string le3 = "music3";           // a level
    static inline const std::string sound1 = "bomb";          // firing a shot
    static inline const std::string sound2 = "button(1)";     // every button click
    static inline const std::string sound3 = "laugh";         // a shot that misses
    static inline const std::string sound4 = "levelsuccess";  // the victory panel opens
    static inline const std::string sound5 = "hit";           // a bullet or a shot hitting
    static inline const std::string sound6 = "ding";          // the countdown tick
    static inline const std::string sound7 = "fail";          // the fail panel opens
    static inline const std::string ricochet = "ricochet";    // a miss off metal or glass
    static inline const std::string thud = "thud";            // a miss into concrete
};
