#pragma once
// Walking a list by a byte of flags kept beside it (the scene's live components, the live renderers):
// most entries of those lists are asleep (pools, panels, level templates), so the walk reads the bytes,
// 64 and 8 at once, instead of touching each entry.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// The first index from i on whose flag byte has any of `mask` set, n if none.
inline size_t NextFlagged(const uint8_t* flags, size_t i, size_t n, uint8_t mask = 0xFF) {
    static_assert(std::endian::native == std::endian::little, "the first due flag is the lowest byte");
    for (; i < n && (i & 7); ++i)
        if (flags[i] & mask) return i;
    const uint64_t wordMask = mask * 0x0101010101010101ull;
    while (i + 8 <= n) {
        if ((i & 63) == 0 && i + 64 <= n) {
            uint64_t w[8];
            std::memcpy(w, flags + i, sizeof w);
            if (!((w[0] | w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7]) & wordMask)) {
                i += 64;
                continue;
            }
        }
        uint64_t w;
        std::memcpy(&w, flags + i, sizeof w);
        if (const uint64_t due = w & wordMask) return i + std::countr_zero(due) / 8;
        i += 8;
    }
    for (; i < n; ++i)
        if (flags[i] & mask) return i;
    return n;
}

}  // namespace engine
