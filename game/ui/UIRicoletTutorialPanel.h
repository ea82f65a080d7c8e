#pragma once
// The challenge tutorial panel lives with the challenge level list.
#include "game/ui/UIRicoletPanel.h"
