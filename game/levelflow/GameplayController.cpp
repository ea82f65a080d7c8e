/*
 * Builds a level copy, takes it from idling through play to a result, and keeps the totals that go
 * into that result. OnStart has to come first, since it fetches the shared managers the other
 * methods work with. CreateLevel then clears the old level, prepares map, hero and camera, and
 * leaves the run idling until StartPlay. While the level runs, its triggers and deaths are
 * reported here. The shop point and the end trigger both finish through OnEndgame, where
 * isCompleting lets only the first result count.
 */
#include "game/levelflow/GameplayController.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameController.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/economy/DailyMissionManager.h"
#include "game/levelflow/ActionTimeController.h"
#include "game/levelflow/CheckpointTrigger.h"
#include "game/levelflow/IngredientManager.h"
#include "game/levelflow/SlowMotion.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BackgroundManager.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/CameraZoom.h"
#include "game/presentation/EffectManager.h"
#include "game/presentation/SFX3DController.h"
#include "game/presentation/UIEffectManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIPlayPanel.h"
#include "game/ui/UIShopPanel.h"

namespace {
bool IsTestSound() { return GameManager::instance && GameManager::instance->isTestSound; }

// From the left end of the level's ground to its right end, and from its bottom up: what the camera's
// view must stay within. None for a level without ground.
std::optional<engine::Rect> GroundExtent(const LevelMap& map) {
    if (!map.groundsParent) return std::nullopt;
    // Starts as none rather than as a zero rectangle, which would pull the origin into the extent
    // of a level lying elsewhere.
    std::optional<engine::Rect> extent;
    for (engine::Transform* child : map.groundsParent->transform().children()) {
        const auto* sprite = child->gameObject().GetComponent<engine::SpriteRenderer>();
        engine::Rect b;
        // Children with another tag, without a sprite or without bounds add nothing; if all are
        // skipped, the result is none.
        if (child->gameObject().tag != "Ground" || !sprite || !sprite->GetWorldBounds(b)) continue;
        if (!extent) {
            extent = b;
            continue;
        }
        // Edges are merged, not widths: ground from 0 with width 10 and ground from 8 with width 7
        // have right edges 10 and 15, which gives x 0 and width 15.
        const float left = std::fmin(extent->x, b.x), right = std::fmax(extent->x + extent->width, b.x + b.width);
        const float bottom = std::fmin(extent->y, b.y), top = std::fmax(extent->y + extent->height, b.y + b.height);
        extent = engine::Rect{left, bottom, right - left, top - bottom};
    }
    return extent;
}
}  // namespace

void GameplayController::OnStart() {
    ++startCount;
    levelManager = LevelManager::instance;
    ingredientManager = IngredientManager::instance;
    cameraFollow = CameraFollow::instance;
    actionTimeController = ActionTimeController::instance;
    slowMotion = SlowMotion::instance;
    playerController = PlayerController::instance;
    if (actionTimeController) actionTimeController->OnStart();
    if (slowMotion) slowMotion->OnStart();
    if (playerController) playerController->OnStart();
    // Minus one means no checkpoint reached; CreateLevel skips earlier actions only from index 0
    // upwards.
    checkPointIndex = -1;
    wasShopTrigger = false;
    isFirstPlayAction = true;
    isIdling = isPlaying = isCompleting = false;
}

bool GameplayController::CreateLevel(int levelIndex_, int checkPointIndex_, ShopType shopType_) {
    levelIndex = levelIndex_;
    checkPointIndex = checkPointIndex_;
    shopType = shopType_;
    // A refused level returns before ClearLevel, so the level now standing stays, though the three
    // fields above already hold the new request.
    if (!levelManager || !levelManager->IsLevelable(levelIndex)) {
        engine::Log::Warning(engine::Format("levelManager.IsLevelable({0}) == false", levelIndex));
        return false;
    }
    return CreateLevel(levelManager->GetLevel(levelIndex));
}

// Takes checkPointIndex and shopType from the fields, so a direct caller builds with whatever was
// set there last.
bool GameplayController::CreateLevel(engine::GameObject* level_) {
    // Clearing comes before the null test, so a failed build leaves no level standing instead of
    // the previous one.
    ClearLevel();
    totalEnemyKilleds = 0;
    totalBossKilleds = 0;
    totalHostageRescues = 0;
    if (!level_) {
        engine::Log::Error("level == null");
        return false;
    }
    level = level_;
    engine::Transform* parent = levelCloneParent ? &levelCloneParent->transform() : nullptr;
    LevelMap* map = levelManager ? levelManager->TakeLevelCopy(*level_, parent) : LevelManager::CreateLevelCopy(*level_, parent);
    if (!map) {
        engine::Log::Error("levelMap == null");
        return false;
    }
    levelClone = &map->gameObject();
    levelMap = map;

    levelClone->SetActive(true);
    map->OnCreate(shopType);

    if (cameraFollow) {
        const engine::Transform* maxCam = map->GetMaxCamPostion();
        // Without a marker on the right the limit is the largest float, which in practice is no
        // limit; without a start position the left limit is 0.
        cameraFollow->SetupMaxPositionX(maxCam ? maxCam->position().x : std::numeric_limits<float>::max());
        cameraFollow->SetupMinPositionX(map->startPosition ? map->startPosition->transform().position().x : 0.0f);
        cameraFollow->confine = GroundExtent(*map);
    }

    if (playerController) {
        playerController->Active();
        playerController->Setup(map, checkPointIndex);
    }
    // Has to come after the totals were zeroed: ActionTrigger::Deactive credits the enemies it
    // hides through OnKill_Enemy, and a later reset would wipe those credits out.
    if (checkPointIndex >= 0) map->DeactiveActionTriggerBeforeCheckPoint(checkPointIndex);

    if (cameraFollow && playerController) {
        // Done after the hero's Setup, so that the first Follow works from his state in this level
        // and not in the last one.
        cameraFollow->SetTarget(playerController->GetTrans(), 0.5f);
        cameraFollow->offsetPos.x = 0;
        cameraFollow->SetOffsetX(0);
        cameraFollow->Follow();
    }
    if (slowMotion) slowMotion->ResetSlowMotion();
    if (BackgroundManager* background = BackgroundManager::instance.get()) {
        background->ActiveEffect(map->bGEffect);
        if (map->bGEffect == BGEffect::None) background->ShowClearSky();
    }
    AudioManager::PlayHandle(map->isBoss ? ClipName::BackgroundBoss : ClipName::Background, 1);

    isIdling = true;
    isPlaying = isCompleting = wasShopTrigger = false;
    return true;
}

// Also works with no level built, since the copy and the managers are tested before use.
// CreateLevel relies on it to bring the camera, effects, hero and flags back to a neutral state.
void GameplayController::ClearLevel() {
    if (ingredientManager) ingredientManager->Clear();
    if (cameraFollow) {
        // The camera lets go of its target and of the framed boss before the copy they may belong
        // to is destroyed.
        cameraFollow->Unfollowing();
        cameraFollow->confine.reset();
        cameraFollow->framedTrans.reset();
        cameraFollow->framingLead = 0;
    }
    if (actionTimeController) actionTimeController->Clear();
    CameraShake::StopShakeHandle();
    if (CameraZoom::instance) CameraZoom::instance->ResetZoom();
    if (SFX3DController::instance) SFX3DController::instance->Clear();
    if (EffectManager::instance) EffectManager::instance->Clear();
    if (UIEffectManager::instance) UIEffectManager::instance->ClearEffect();
    levelMap.reset();
    if (levelClone) {
        // Gone from the world at once, so that a copy built in the same frame never meets it.
        levelClone->SetActive(false);
        levelClone->scene().Destroy(levelClone.get());
    }
    levelClone.reset();
    isCompleting = isIdling = isPlaying = false;
    // Lets the first action of the next level set up the camera again in OnPlay_Action.
    isFirstPlayAction = true;
    if (playerController) {
        playerController->Clear();
        playerController->Deactive();
    }
    if (slowMotion) slowMotion->ResetSlowMotion();
}

void GameplayController::StartPlay() {
    isPlaying = true;
    // The camera was centred on the hero while idling; from here on it is offset along x.
    if (cameraFollow) cameraFollow->SetOffsetX(1.25f);
    if (playerController) playerController->StartMove();
    if (IsTestSound()) AudioManager::PlayHandle(engine::Random::Fraction() >= 0.5f ? ClipName::Voice_Go : ClipName::Voice_ComGo, 1);
}

// Only the first action after a level is built gets past the flag, so the boss framing and the new
// left limit are applied once per level.
void GameplayController::OnPlay_Action() {
    if (!isFirstPlayAction) return;
    isFirstPlayAction = false;
    LevelMap* map = levelMap.get();
    if (!map) return;
    if (map->isBoss && CameraZoom::instance) CameraZoom::instance->ZoomWithBoss(map->GetBossTrans());
    if (map->isBoss && cameraFollow && map->GetBossTrans()) cameraFollow->framedTrans = &map->GetBossTrans()->gameObject();
    // Until now the left limit was the start position; a level with its own marker moves it there
    // once the action begins.
    if (const engine::Transform* minCam = map->GetMinCamPosition(); minCam && cameraFollow)
        cameraFollow->SetupMinPositionX(minCam->position().x);
}

void GameplayController::OnTrigger_Checkpoint(CheckpointTrigger* checkpoint) {
    if (!checkpoint) return;
    // Kept in the GameController as well, outside the state that belongs to this level copy.
    checkPointIndex = checkpoint->checkpointIndex;
    if (GameController::instance) GameController::instance->checkPointIndex = checkPointIndex;
    if (UIPlayPanel::instance) UIPlayPanel::instance->OnTrigger_Checkpoint(checkPointIndex);
    const GameData* data = GameDataManager::GetGameData();
    const char* name = data && data->isRandomLevel ? "Level_Random_{0:000}_{1}" : "Level_{0:000}_{1}";
    // The level number counts from one and the checkpoint number from two: level index 4 with
    // checkpoint index 0 puts 5 and 2 into the name.
    AnalyticsManager::LogEvent(engine::Format(name, levelIndex + 1, checkPointIndex + 2));
}

void GameplayController::OnTrigger_Shop(engine::Transform* targetCameraFollow) {
    // A level already decided (the hero's body sliding on after a loss) opens no shop over its result.
    if (wasShopTrigger || isCompleting) return;
    engine::Log::Info("ShopPos Trigger");
    wasShopTrigger = true;
    // With no shop to open, the shop point is the finish line and reaching it wins the level.
    if (shopType == ShopType::None) {
        if (cameraFollow) cameraFollow->Unfollowing();
        OnEndgame(true);
        return;
    }
    // On this path no result is sent and isCompleting stays false; the hero is told, the play
    // panel closes and the shop takes over the screen.
    if (playerController) playerController->OnShopPosTrigger();
    if (cameraFollow) cameraFollow->SetTarget(targetCameraFollow, 20);
    if (UIPlayPanel::instance) UIPlayPanel::instance->DeactivePanel();
    if (UIShopPanel::instance) {
        UIShopPanel::instance->ActivePanel();
        UIShopPanel::instance->OpenShop(shopType);
    }
    CameraZoom::ZoomHandle(0.8f);
}

void GameplayController::OnTrigger_End() {
    // The hero is told even if the level is already decided; only the result below is then
    // ignored.
    if (playerController) playerController->OnEndPosTrigger();
    OnEndgame(true);
}

// ActionTrigger::Deactive calls this too, so enemies skipped by a checkpoint restart count in the
// total and in the daily mission.
void GameplayController::OnKill_Enemy() {
    totalEnemyKilleds += 1;
    if (DailyMissionManager::instance)
        DailyMissionManager::instance->OnIncreaseCurrentAmountDailyMission(DailyMissionType::KillEnemy, 1);
}

void GameplayController::OnKill_Boss() {
    totalBossKilleds += 1;
    if (DailyMissionManager::instance)
        DailyMissionManager::instance->OnIncreaseCurrentAmountDailyMission(DailyMissionType::KillBoss, 1);
}

void GameplayController::OnEndgame(bool isWin) {
    // The first outcome stands: a win reported after a loss, or a second trigger, ends here. The
    // flag is lowered again by ClearLevel.
    if (isCompleting) return;
    isCompleting = true;
    if (cameraFollow) cameraFollow->Unfollowing();
    EndGameResult result;
    result.levelMode = LevelMode::Normal;
    result.gameMode = GameMode::Korvane;
    result.levelIndex = levelIndex;
    // The index counts from zero and the level number from one, so index 4 is reported as level 5.
    result.level = levelIndex + 1;
    result.isWinGame = isWin;
    // Without a map the result counts as that of an ordinary level.
    result.isBoss = levelMap && levelMap->isBoss;
    result.isRestartLevel = false;
    result.totalEnemyKilleds = totalEnemyKilleds;
    result.totalBossKilleds = totalBossKilleds;
    result.totalHostageRescues = totalHostageRescues;
    if (GameController::instance) GameController::instance->OnCompleted(result);
}
