#pragma once
#include <array>

#include "src/day/PopulationLink.h"

namespace vornet {

// The built-in line-up used where a character's data asset is missing: 101 students in six
// classes of 17 (the last has 16), alternating girl and boy, spread over the twelve clubs, and
// one teacher per class (101..106).
CharacterInfo BuiltInCharacter(int index);

// Fills entries 0..106 from "DATA/StudentData N" (entries 107..127 stay empty). Values out of
// range are clamped into range with a log line; a missing or broken asset falls back to the
// built-in entry. Returns how many assets were read.
int LoadRoster(std::array<CharacterInfo, kCharacterSlots>& out);

}  // namespace vornet
