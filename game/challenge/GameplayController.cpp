/*
 * Takes one level from building to verdict. OnStart must come first, since it fetches the managers
 * and the hero that the other methods work through; CreateLevel then tears down the old copy and
 * sets up a new one, and StartPlay opens it to touches. Reports of kills and of an empty magazine
 * all end in OnEndgame, either directly or through a single delayed routine held in waitToEndGame.
 * The flags isPlaying and isCompleting decide whether touches are passed on, and isCompleting lets
 * just one verdict through for each level.
 */
#include "game/challenge/GameplayController.h"

#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/challenge/PlayerController.h"
#include "game/core/GameController.h"
#include "game/levelflow/IngredientManager.h"
#include "game/levelflow/SlowMotion.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BackgroundManager.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/CameraZoom.h"
#include "game/presentation/EffectManager.h"
#include "game/presentation/SFX3DController.h"
#include "game/presentation/UIEffectManager.h"

namespace Ricolet {

void GameplayController::OnStart() {
    ++startCount;
    levelManager = LevelManager::instance;
    ingredientManager = IngredientManager::instance;
    cameraFollow = CameraFollow::instance;
    slowMotion = SlowMotion::instance;
    playerController = PlayerController::instance;
    if (PlayerController* hero = playerController.get()) hero->OnStart();
    isEditing = isIdling = isPlaying = isCompleting = false;
}

bool GameplayController::CreateLevel(int levelIndex_) {
    ++createCount;
    levelIndex = levelIndex_;
    if (!levelManager || !levelManager->IsLevelable(levelIndex)) {
        engine::Log::Warning(engine::Format("levelManager.IsLevelable({0}) == false", levelIndex));
        return false;
    }
    level = levelManager->GetLevel(levelIndex);
    return CreateLevel(level.get());
}

// The old level is cleared before the template is looked at, so a null template or a failed copy
// leaves no level in play, not the previous one.
bool GameplayController::CreateLevel(engine::GameObject* template_) {
    Clear();
    totalEnemyKilleds = 0;
    if (!template_) {
        engine::Log::Error("level == null");
        return false;
    }
    engine::Transform* parent = levelCloneParent ? &levelCloneParent->transform() : nullptr;
    LevelMap* map =
        levelManager ? levelManager->TakeLevelCopy(*template_, parent) : LevelManager::CreateLevelCopy(*template_, parent);
    if (!map) {
        engine::Log::Error("levelMap == null");
        return false;
    }
    levelClone = &map->gameObject();
    levelMap = map;
    levelClone->SetActive(true);
    // The copy is made active and levelMap is set before OnCreate, which starts the level's
    // objects; the enemies are counted only after it.
    map->OnCreate();

    // The zoom is a ratio to the camera's default size: a level of size 10 over a default of 5
    // asks for 2. The test for a positive default keeps the division away from zero.
    if (CameraZoom* zoom = CameraZoom::instance.get(); zoom && zoom->zoomDefault > 0)
        zoom->Zoom(map->cameraSize / zoom->zoomDefault);
    if (CameraFollow* follow = cameraFollow.get()) follow->SetupMaxPositionX(std::numeric_limits<float>::max());
    if (PlayerController* hero = playerController.get()) {
        hero->Active();
        hero->Setup(map);
    }
    if (CameraFollow* follow = cameraFollow.get()) follow->SetCamPosToZero();
    if (SlowMotion* slow = slowMotion.get()) slow->ResetSlowMotion();
    if (BackgroundManager::instance) BackgroundManager::instance->ActiveEffect(map->bGEffect);
    AudioManager::PlayHandle(ClipName::Background_Ricolet, 0.75f);

    // OnKill_Enemy compares its count with this number. Touches stay refused after this point,
    // because isPlaying is false until StartPlay.
    totalEnemys = map->GetTotalEnemys();
    isIdling = true;
    isPlaying = isCompleting = wasEmptyAmmo = isHolding = false;
    return true;
}

void GameplayController::ClearLevel() {
    ++clearCount;
    Clear();
}

// Each helper is optional and is skipped when absent. The map clears itself while its copy still
// exists; only then are the references dropped and the copy destroyed.
void GameplayController::Clear() {
    if (IngredientManager* pool = ingredientManager.get()) pool->Clear();
    if (CameraFollow* follow = cameraFollow.get()) follow->SetCamPosToZero();
    CameraShake::StopShakeHandle();
    if (CameraZoom::instance) CameraZoom::instance->ResetZoom();
    if (SFX3DController::instance) SFX3DController::instance->Clear();
    if (EffectManager::instance) EffectManager::instance->Clear();
    if (UIEffectManager::instance) UIEffectManager::instance->ClearEffect();
    if (LevelMap* map = levelMap.get()) map->Clear();
    levelMap.reset();
    if (levelClone) {
        // Gone from the world at once, so that a copy built in the same frame never meets it.
        levelClone->SetActive(false);
        levelClone->scene().Destroy(levelClone.get());
    }
    levelClone.reset();
    totalEnemyKilleds = 0;
    isHolding = isIdling = isPlaying = isCompleting = wasEmptyAmmo = false;
    if (PlayerController* hero = playerController.get()) {
        hero->Clear();
        hero->Deactive();
    }
    if (SlowMotion* slow = slowMotion.get()) slow->ResetSlowMotion();
    // A countdown begun on the old level would otherwise run on and give its verdict to the next
    // one.
    StopEndRoutine();
}

void GameplayController::StartPlay() {
    ++startPlayCount;
    isHolding = false;
    isPlaying = true;
}

void GameplayController::OnMouseButtonDown() {
    // A press before StartPlay or after the verdict leaves isHolding false, so Update doesn't go
    // on to report a held finger.
    if (!Accepting()) return;
    if (PlayerController* hero = playerController.get()) hero->OnMouseButtonDown();
    isHolding = true;
}

void GameplayController::OnMouseButton() {
    if (!Accepting()) return;
    if (PlayerController* hero = playerController.get()) hero->OnMouseButton();
}

void GameplayController::OnMouseButtonUp() {
    if (!Accepting()) return;
    if (PlayerController* hero = playerController.get()) hero->OnMouseButtonUp();
    isHolding = false;
}

void GameplayController::Update() {
    if (isHolding) OnMouseButton();
}

// With three enemies the first two kills return at the count. The third must also be confirmed by
// the map before a win is given.
void GameplayController::OnKill_Enemy() {
    totalEnemyKilleds += 1;
    if (totalEnemyKilleds < totalEnemys) return;
    LevelMap* map = levelMap.get();
    if (!map) return;
    if (!map->WasKillAllEnemys()) {
        engine::Log::Error("levelMap.WasKillAllEnemys() == false");
        return;
    }
    if (map->HaveHostage()) {
        // The second's delay leaves time for a hostage still in danger to die, which turns the win
        // into a loss. Restarting also replaces a loss that was pending because the magazine ran
        // out.
        RestartEndRoutine(true, 1);
    } else {
        StopEndRoutine();
        OnEndgame(true);
    }
}

void GameplayController::OnKill_Hostage() {
    StopEndRoutine();
    OnEndgame(false);
}

void GameplayController::OnPlayerEmptyAmmo() {
    // Later reports of the same empty magazine must not restart the countdown, or the loss would
    // keep moving away.
    if (wasEmptyAmmo) return;
    wasEmptyAmmo = true;
    const LevelMap* map = levelMap.get();
    if (totalEnemyKilleds >= totalEnemys && map && map->WasKillAllEnemys()) return;  // the win is under way
    RestartEndRoutine(false, 4);
}

void GameplayController::RestartEndRoutine(bool isWin, float waitTime) {
    StopEndRoutine();
    waitToEndGame = StartRoutine(WaitToEndGame(isWin, waitTime));
}

void GameplayController::StopEndRoutine() { StopRoutine(waitToEndGame); }

// The bullets are looked at once a second. With a waitTime of 4 the loop ends at the first look
// that finds them done, or at the fourth whatever it finds; with 1 it ends after a single second.
// A missing pool also ends it there.
engine::Routine GameplayController::WaitToEndGame(bool isWin, float waitTime) {
    // The verdict waits for the bullets still flying, for at most `waitTime` seconds of game time.
    int count = 0;
    while (true) {
        co_await engine::WaitGameSeconds(1);
        const IngredientManager* pool = ingredientManager.get();
        if (!pool || pool->DeactiveAllBullet()) break;
        ++count;
        if (static_cast<float>(count) >= waitTime) break;
    }
    waitToEndGame = {};  // this routine ends here: nothing is left to stop
    OnEndgame(isWin);
}

void GameplayController::OnEndgame(bool isWin) {
    // The first verdict stands. The flag is set before anything else is called, so a report that
    // arrives during the work below returns here.
    if (isCompleting) return;
    isCompleting = true;
    wasWin = isWin;
    isHolding = false;
    if (PlayerController* hero = playerController.get()) hero->StopAim();
    StopEndRoutine();
    if (CameraFollow* follow = cameraFollow.get()) follow->Unfollowing();
    EndGameResult result;
    result.gameMode = GameMode::Ricolet;
    result.levelMode = LevelMode::Challenge;
    result.levelIndex = levelIndex;
    // The index counts from zero and the level from one: index 6 is reported as level 7.
    result.level = levelIndex + 1;
    result.isRestartLevel = false;
    result.isWinGame = isWin;
    result.totalEnemyKilleds = totalEnemyKilleds;
    result.totalBossKilleds = 0;
    result.totalHostageRescues = 0;
    if (GameController::instance) GameController::instance->OnCompleted(result);
}

}  // namespace Ricolet
