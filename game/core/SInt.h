#pragma once
// The protected integer of gold, level totals, damage and mission rewards. It never holds the plain
// value: memory keeps the value xor a per-instance random key, plus a check word, so a memory
// scanner looking for the number finds nothing and a poked value is noticed.
#include <cstdint>

class SInt {
public:
    SInt(int32_t value = 0);  // implicit, as the int it stands for
    SInt& operator=(int32_t value);
    operator int32_t() const;

    SInt& operator+=(int32_t amount) { return *this = *this + amount; }
    SInt& operator-=(int32_t amount) { return *this = *this - amount; }

    // The save file's form: the key and the value xor the key. A stored key of 0 would leave the
    // plain value in memory, so it is replaced.
    static SInt FromStored(int32_t key, int32_t maskedValue);
    int32_t key() const { return static_cast<int32_t>(key_); }
    int32_t maskedValue() const { return static_cast<int32_t>(masked_); }

    // Tests: the keys drawn from now on repeat for the same seed.
    static void SeedKeys(uint64_t seed);

private:
    void Store(int32_t value);
    static uint32_t Check(uint32_t key, uint32_t masked);

    uint32_t key_;
    uint32_t masked_;
    uint32_t check_;
};
