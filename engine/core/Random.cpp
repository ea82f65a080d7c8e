/*
 * Generates the game's random numbers from one shared 64-bit state. NextUInt advances that state,
 * and the float and integer helpers scale its output, so the order of calls decides what each
 * caller gets.
 */
#include "engine/core/Random.h"

namespace engine::Random {
namespace {
// PCG32 (O'Neill): small, fast and the same on every platform, unlike the standard distributions.
uint64_t g_state = 0x853c49e6748fea9bULL;
constexpr uint64_t kInc = 0xda3e39cb94b95bdbULL;
}  // namespace

uint32_t NextUInt() {
    uint64_t old = g_state;
    g_state = old * 6364136223846793005ULL + kInc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32: with rot 0 it shifts by 0, where a shift by 32 would
    // be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint64_t State() { return g_state; }
void SetState(uint64_t state) { g_state = state; }

void InitState(uint64_t seed) {
    g_state = 0;
    NextUInt();
    g_state += seed;
    NextUInt();
}

float value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }
float Fraction() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>(1u << 24); }
float Range(float min, float max) { return min + (max - min) * value(); }

// The high half of a 64-bit product picks the offset: for 2 to 5, a draw of 0x80000000 times span
// 3 gives offset 1, so 3. An empty range draws nothing.
int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}
int RangeInclusive(int min, int maxInclusive) {
    if (maxInclusive < min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - min + 1);
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

}  // namespace engine::Random
