/*
 * Holds the gold balance in memory, loaded from the save record by OnStart. Adding and spending
 * clamp the balance alike; they differ in telling the interface through an event or a direct call.
 */
#include "game/economy/GoldManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/core/GameDataManager.h"
#include "game/levelflow/GameplayController.h"
#include "game/ui/UIManager.h"

namespace {
// Gold never leaves [0, int max]: sums that would overflow saturate instead.
int ClampGold(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

// The maximum health of the boss of the main-mode level being played; 0 when it is no boss level.
int BossMaxHealth() {
    const GameplayController* controller = GameplayController::instance;
    const LevelMap* levelMap = controller ? controller->GetLevelMap() : nullptr;
    const EnemyController* boss = levelMap && levelMap->isBoss ? levelMap->GetBoss() : nullptr;
    return boss ? boss->GetMaxHealth() : 0;
}
}  // namespace

void GoldManager::OnStart() {
    const GameData* data = GameDataManager::GetGameData();
    gold = data ? data->gold : 0;
    goldTmp = gold;
    goldPerGame = 100;
    goldPerEnemy = 10;
    goldPerBoss = 200;
    goldPerHostage = 20;
    wasInit = true;
}

void GoldManager::AddGold(int gem, bool doEffect) {
    // Summed in 64 bits, so the clamp sees the true total before it is narrowed.
    gold = ClampGold(int64_t{gold} + gem);
    onAddGold.Invoke(gem, doEffect);
}

void GoldManager::AddGold(int gem, engine::Transform& p0) {
    gold = ClampGold(int64_t{gold} + gem);
    // Passes the whole gap to the shown gold: with 500 shown, 520 held and 30 added, that is 50.
    if (UIManager::instance) UIManager::instance->OnGoldChange(gold - goldTmp, p0);
}

bool GoldManager::UseGold(int gem) {
    // Checked first, because the clamp would turn a shortfall into an empty wallet.
    if (gold < gem) return false;
    gold = ClampGold(int64_t{gold} - gem);
    onUseGold.Invoke(0, true);
    return true;
}

int GoldManager::GetGoldInGame(const EndGameResult& result) {
    if (!result.isWinGame) return 0;
    if (!result.isRestartLevel) {
        // A boss with 150 health pays 600. A restarted level skips this and keeps the last rate.
        goldPerBoss = result.gameMode == GameMode::Korvane ? ClampGold(int64_t{4} * BossMaxHealth()) : 0;
    }
    const int64_t pay = int64_t{goldPerEnemy} * result.totalEnemyKilleds + int64_t{goldPerBoss} * result.totalBossKilleds +
                        int64_t{goldPerHostage} * result.totalHostageRescues;
    // Twelve enemies and one hostage pay 240, or 140 on a restart, which leaves out the base pay.
    return ClampGold(result.isRestartLevel ? pay : int64_t{goldPerGame} + pay);
}
