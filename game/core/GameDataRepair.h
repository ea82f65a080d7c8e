#pragma once
// Values of a loaded record that no play can reach (a hand-edited or damaged file), brought back
// before anything acts on them. Only values change: the record stays one the peer reads.
#include "game/core/GameData.h"

// `levelCount` is the main-mode catalogue's size (0: unknown, the level indices are left alone).
// Logs a warning for each repair; true when anything changed.
bool RepairUnreachableValues(GameData& data, int levelCount);
