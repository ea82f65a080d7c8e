#pragma once
// The mode and level-mode enumerations shared by the whole game, and the shop kinds of a level.
// Stored and compared as 32-bit integers.
#include <cstdint>

enum class GameMode : int32_t {
    Korvane = 0,  // main mode
    Ricolet = 1,  // challenge mode
    Dravenn = 2,  // walking mode, not built
};

enum class LevelMode : int32_t {
    Normal = 0,     // main-mode levels
    Challenge = 1,  // challenge levels
};

enum class ShopType : int32_t {
    None = 0,
    Lucky = 1,   // lucky-draw shop
    Weapon = 2,  // weapon shop
};
