#pragma once
// The enemies' firing scripts, set from the level file.
#include <vector>

#include "game/levelflow/ActionTimes.h"  // AimTime

struct EnemyFireTime {
    bool doFire = true;
    std::vector<float> fireTimes;  // seconds of action time, ascending

    const std::vector<float>& GetFireTimes() const { return fireTimes; }
};

// One attack schedule of the boss, chosen by the boss action point's index.
struct BossAimAndFireTime {
    std::vector<AimTime> aimTimes;
    EnemyFireTime bossFireTime;

    const std::vector<AimTime>& GetAimTimes() const { return aimTimes; }
    const EnemyFireTime& GetEnemyFireTime() const { return bossFireTime; }
};
