#include "game/core/SInt.h"

#include <atomic>
#include <bit>
#include <random>

#include "engine/core/Log.h"

namespace {
// splitmix64 over an atomic counter: cheap, thread-safe, and apart from the game's seeded random
// source, whose draws must not depend on how many integers are protected.
std::atomic<uint64_t>& KeyState() {
    static std::atomic<uint64_t> state{(uint64_t{std::random_device{}()} << 32) ^ std::random_device{}()};
    return state;
}

uint32_t NextKey() {
    uint32_t key = 0;
    while (key == 0) {
        uint64_t z = KeyState().fetch_add(0x9E3779B97F4A7C15ull, std::memory_order_relaxed) + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        key = static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
    }
    return key;
}
}  // namespace

SInt::SInt(int32_t value) { Store(value); }

SInt& SInt::operator=(int32_t value) {
    Store(value);
    return *this;
}

SInt::operator int32_t() const {
    if (check_ != Check(key_, masked_)) {
        engine::Log::Error("SInt: protected value was changed from outside");
        return 0;
    }
    return static_cast<int32_t>(masked_ ^ key_);
}

SInt SInt::FromStored(int32_t key, int32_t maskedValue) {
    SInt s;
    if (key == 0) {
        s.Store(maskedValue);
    } else {
        s.key_ = static_cast<uint32_t>(key);
        s.masked_ = static_cast<uint32_t>(maskedValue);
        s.check_ = Check(s.key_, s.masked_);
    }
    return s;
}

void SInt::SeedKeys(uint64_t seed) { KeyState().store(seed, std::memory_order_relaxed); }

void SInt::Store(int32_t value) {
    // A fresh key on every store, so the same number never leaves the same pattern twice.
    key_ = NextKey();
    masked_ = static_cast<uint32_t>(value) ^ key_;
    check_ = Check(key_, masked_);
}

uint32_t SInt::Check(uint32_t key, uint32_t masked) {
    return std::rotl(masked, 13) ^ (key * 0x2545F491u) ^ 0xA5A5A5A5u;
}
