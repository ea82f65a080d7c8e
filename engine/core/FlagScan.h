#pragma once
// Walking a list by a byte of flags kept beside it (the scene's live components, the live renderers):
// most entries of those lists are asleep (pools, panels, level templates), so the walk reads bytes, and
// eight zero bytes at once, instead of touching each entry.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// The first index from i on whose flag byte is not zero, n if none.
inline size_t NextFlagged(const uint8_t* flags, size_t i, size_t n) {
    while (i < n) {
        if (flags[i]) return i;
        ++i;
        while ((i & 7) == 0 && i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, flags + i, sizeof word);
            if (word) break;
            i += 8;
        }
    }
    return n;
}

}  // namespace engine
