// The equipped rifle's figures and what they mean in the scope: how deep it zooms, how far the
// view sways, how quickly the view follows a drag. Read at a level's start; the shop shows the
// same figures as bars.
#pragma once
#include "Scripts/Data/WeaponData.h"

namespace EquippedRifle {

inline constexpr float kMostSwayDegrees = 0.40f;   // at Steadiness 0, at the scope's opening zoom
inline constexpr float kLeastSwayDegrees = 0.04f;  // at Steadiness 100
inline constexpr float kSlowestFollowSeconds = 0.12f;  // Handling 0: a drag's turn takes this to settle
inline constexpr float kFastestFollowSeconds = 0.015f; // Handling 100

// The catalogue's figures for the equipped weapon, else the starting rifle's, else the built-in.
RifleFigures Figures();

// The sway's amplitude in degrees of view for a Steadiness figure (clamped to its bounds).
float SwayDegrees(float steadiness);
// The time constant with which the view follows a drag, for a Handling figure.
float FollowSeconds(float handling);

}  // namespace EquippedRifle
