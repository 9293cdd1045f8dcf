// The rating of a chain of quick hits: each hit made while the combo bar is still up climbs one
// step, up to Perfect, and the rating falls back to None once the bar has drained.
#pragma once

enum class Stric : int {
    None = 0,
    WOW = 1,
    Cool = 2,
    Great = 3,
    Perfect = 4,
};
