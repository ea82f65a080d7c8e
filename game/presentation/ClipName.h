#pragma once
// The symbolic sounds the game requests by name, and the three audio channels.
#include <cstdint>

enum class ClipName : int32_t {
    Default = 0,
    Background = 1,
    Popup = 2,
    ButtonClick = 3,
    FireworkFire = 4,
    FireworkFire1 = 5,
    FireworkFire2 = 6,
    FireworkExplosion = 7,
    FireworkExplosion1 = 8,
    FireworkExplosion2 = 9,
    WinGame = 10,
    LoseGame = 11,
    Voice_ComGo = 12,
    Voice_Enemys = 13,
    Voice_FireInHole = 14,
    Voice_ImHit = 15,
    Voice_InPos = 16,
    Voice_EnemyDown = 17,
    Voice_HitAssist = 18,
    Checkpoint = 19,
    Explosion = 20,
    Voice_Go = 21,
    Coin = 22,
    BalloonPop = 23,
    DumbbellUnlock = 24,
    HitMetal = 25,
    BossAlarm = 26,
    UnlockItem = 27,
    BackgroundBoss = 28,
    Background_Ricolet = 29,
    Clothes1 = 30,
    Clothes2 = 31,
    Clothes3 = 32,
    DefaultReload = 33,
};

enum class AudioType : int32_t {
    MusicBG = 0,
    SFX2D = 1,
    SFX3D = 2,
};
