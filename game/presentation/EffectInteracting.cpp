#include "game/presentation/EffectInteracting.h"
