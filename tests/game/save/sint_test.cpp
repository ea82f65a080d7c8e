// The protected integer: it behaves as an int32 and never shows the plain number in memory.
#include "game/core/SInt.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"

namespace {

constexpr int32_t kValues[] = {
    0, 1, -1, 500, 99999, 0x12345678, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};

std::array<unsigned char, sizeof(SInt)> MemoryOf(const SInt& s) {
    std::array<unsigned char, sizeof(SInt)> bytes;
    std::memcpy(bytes.data(), &s, sizeof(SInt));
    return bytes;
}

bool Contains(const std::array<unsigned char, sizeof(SInt)>& bytes, int32_t value) {
    unsigned char pattern[4];
    std::memcpy(pattern, &value, 4);
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(bytes.data() + i, pattern, 4) == 0) return true;
    return false;
}

}  // namespace

TEST(SInt, ConvertsImplicitlyToAndFromInt32) {
    for (int32_t v : kValues) {
        SInt s = v;
        int32_t back = s;
        EXPECT_EQ(back, v);
    }
    SInt gold = 500;
    gold += 250;
    gold -= 50;
    gold = gold * 2;  // through int and back
    EXPECT_EQ(gold, 1400);
    EXPECT_LT(gold, 1401);
    SInt other = 1400;
    EXPECT_TRUE(gold == other);
}

TEST(SInt, MemoryNeverHoldsThePlainValue) {
    SInt::SeedKeys(20240611);
    for (int round = 0; round < 200; ++round) {
        for (int32_t v : kValues) {
            SInt s = v;
            EXPECT_FALSE(Contains(MemoryOf(s), v)) << "value " << v << " round " << round;
            SInt twin = v;
            EXPECT_NE(MemoryOf(s), MemoryOf(twin)) << "the same value leaves the same pattern";
        }
    }
}

TEST(SInt, StoredFormKeepsKeyAndValue) {
    SInt s = SInt::FromStored(0x1F2E3D4C, 600 ^ 0x1F2E3D4C);
    EXPECT_EQ(s, 600);
    EXPECT_EQ(s.key(), 0x1F2E3D4C);
    EXPECT_EQ(s.maskedValue(), 600 ^ 0x1F2E3D4C);
    // A key of 0 would leave the plain value in memory; the value survives a new key.
    SInt plain = SInt::FromStored(0, 12345);
    EXPECT_EQ(plain, 12345);
    EXPECT_NE(plain.key(), 0);
    EXPECT_FALSE(Contains(MemoryOf(plain), 12345));
}

TEST(SInt, APokedValueIsNoticed) {
    SInt s = 777;
    auto bytes = MemoryOf(s);
    bytes[4] ^= 0x01;  // one bit of the masked word, as a memory editor would change it
    std::memcpy(static_cast<void*>(&s), bytes.data(), sizeof(SInt));
    engine::LogCapture log;
    EXPECT_EQ(static_cast<int32_t>(s), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SInt: protected value was changed from outside"));
}
