#include "game/presentation/EffectDumbellUnlock.h"
