// The speed the window packs at ("Скорость упаковки"): three choices, each a level of method 4,
// remembered for the user in the product's registry key under a value of its own, so that the next
// start of the window packs the same way. Nothing remembered (or anything else there) is the
// default level, whose streams are those the format has always had.
#pragma once

namespace window {

// The choices, in the order the menu offers them.
enum class TPackSpeed { psFast, psNormal, psBest };

// The level (1..9) a choice packs at: 1, 6 and 9.
int PackSpeedLevel(TPackSpeed speed);

// The choice remembered; psNormal when none is.
TPackSpeed ReadPackSpeed();
// Remembers the choice; a registry that cannot be written is passed over (the choice then holds
// until the window is closed).
void WritePackSpeed(TPackSpeed speed);

}  // namespace window
