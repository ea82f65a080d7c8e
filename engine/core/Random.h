#pragma once
// The one random source of the game. Seeded once (by --seed or a test), so a run repeats exactly.
#include <cstdint>

namespace engine::Random {

void InitState(uint64_t seed);
// Uniform in [0, 1].
float value();
// Uniform in [0, 1).
float Fraction();
// Uniform float in [min, max] (either order).
float Range(float min, float max);
// Uniform integer in [min, max); min when max <= min.
int Range(int min, int maxExclusive);
// Uniform integer in [min, max]; min when max < min.
int RangeInclusive(int min, int maxInclusive);
// The raw generator: 32 uniform bits.
uint32_t NextUInt();
// The generator's whole state, to make work done ahead of time leave the sequence as it found it.
uint64_t State();
void SetState(uint64_t state);

}  // namespace engine::Random
