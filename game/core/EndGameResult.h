#pragma once
// The result of one level, made by the mode's gameplay controller when the level ends and handed to
// the game controller, the end-of-level panels and the gold formula.
#include "game/core/GameMode.h"
#include "game/core/SInt.h"

struct EndGameResult {
    GameMode gameMode = GameMode::Korvane;
    LevelMode levelMode = LevelMode::Normal;
    int levelIndex = 0;
    int level = 1;  // shown to the player: levelIndex + 1
    bool isBoss = false;
    bool isWinGame = false;
    bool isRestartLevel = false;  // filled by the game controller; producers leave it false
    SInt totalEnemys;             // declared, never filled
    SInt totalEnemyKilleds;
    SInt totalHostages;           // declared, never filled
    SInt totalHostageRescues;
    SInt totalBoss;               // declared, never filled
    SInt totalBossKilleds;
};
