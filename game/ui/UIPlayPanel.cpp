/*
 * Drives the in-level screen: level title, ammunition icons, stage markers, boss banner and health
 * bar. Setup prepares a new level and clears wasOpened; the next UpdateUI then plays the opening
 * fade and rebuilds the icons, while later ones skip the opening. During play, OnFire, OnReload,
 * OnTrigger_Checkpoint and OnBossTakeDamage adjust single parts, and Update eases the bar towards
 * targetFill. Button taps go to the manager.
 */
#include "game/ui/UIPlayPanel.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/PlayerController.h"
#include "game/core/GameController.h"
#include "game/core/GameDataManager.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/LevelMap.h"
#include "game/player/PlayerAimController.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlayBulletOn.h"
#include "game/ui/UIRicoletPanel.h"

namespace {
constexpr float kBulletLightStep = 0.075f;  // real seconds between two icons lighting up
constexpr float kCoverFadeTime = 0.25f;

// Without a game controller the mode counts as Korvane.
GameMode CurrentMode() { return GameController::instance ? GameController::instance->gameMode : GameMode::Korvane; }

const LevelMap* CurrentLevelMap() {
    return GameplayController::instance ? GameplayController::instance->GetLevelMap() : nullptr;
}

// Each mode has its own PlayerController class, so the mode decides which one is asked; with no
// hero the total is 0 and no icon is shown.
int AmmoTotal() {
    if (CurrentMode() == GameMode::Korvane && PlayerController::instance) return PlayerController::instance->GetAmmoTotal();
    if (CurrentMode() == GameMode::Ricolet && Ricolet::PlayerController::instance)
        return Ricolet::PlayerController::instance->GetAmmoTotal();
    return 0;
}
int AmmoLeft() {
    if (CurrentMode() == GameMode::Korvane && PlayerController::instance) return PlayerController::instance->GetAmmoLeft();
    if (CurrentMode() == GameMode::Ricolet && Ricolet::PlayerController::instance)
        return Ricolet::PlayerController::instance->GetAmmoLeft();
    return 0;
}


engine::Routine LightBullets(UIPlayPanel& panel) {
    // Read once at the start. With 3 rounds left the icons light at 0, 0.075 and 0.15 real
    // seconds.
    const int left = AmmoLeft();
    for (int i = 0; i < left && i < static_cast<int>(panel.bulletOns.size()); ++i) {
        if (panel.bulletOns[i]) panel.bulletOns[i]->Active();
        co_await engine::WaitRealSeconds(kBulletLightStep);
    }
}

engine::Routine FadeCover(engine::CanvasGroup& cover) {
    cover.gameObject().SetActive(true);
    float remaining = kCoverFadeTime;
    cover.alpha = 1;
    while (remaining > 0) {
        // Time is taken off before the first wait, so alpha drops in a straight line: with 0.15 s
        // of the 0.25 s remaining it is 0.6. The clamp keeps the last step from going below 0.
        remaining -= engine::Time::deltaTime;
        cover.alpha = std::max(0.f, remaining / kCoverFadeTime);
        co_await engine::WaitEndOfFrame();
    }
    cover.gameObject().SetActive(false);
}
}  // namespace

void UIPlayPanel::OnStart() {
    uIManager = UIManager::instance;
    isTutorial = false;
    bulletOns.clear();
    for (const auto& bullet : bullets) {
        UIPlayBulletOn* on = bullet ? bullet->GetComponentInChildren<UIPlayBulletOn>(true) : nullptr;
        if (on) on->OnStart();
        // An entry is added even when the icon is missing, so bulletOns[i] always belongs to
        // bullets[i]; stageImgs follows stages the same way.
        bulletOns.emplace_back(on);
    }
    stageImgs.clear();
    for (const auto& stage : stages) {
        engine::Image* image = stage ? stage->GetComponent<engine::Image>() : nullptr;
        if (image && !stageSprs.empty()) image->sprite = stageSprs[0];
        stageImgs.emplace_back(image);
    }
}

void UIPlayPanel::ActivePanel() {
    ShowOnList(false);
    UpdateUI();
    AnalyticsManager::LogScreenUse("Play", "UIPlayPanel");
}

void UIPlayPanel::DeactivePanel() { HideObject(); }

void UIPlayPanel::Setup() {
    // Makes the next UpdateUI count as the first opening, so this has to run before the panel is
    // shown for a new level.
    wasOpened = false;
    const GameMode mode = CurrentMode();
    if (mode == GameMode::Korvane) {
        SetActive(replayBtObj, false);
        const LevelMap* map = CurrentLevelMap();
        if (map && map->isBoss) {
            if (healthImg) healthImg->SetFillAmount(0);
            SetActive(bossFight, true);
            SetActive(boss, true);
            // A gap between the two values makes Update fill the bar from empty to full as the
            // boss appears.
            currentFill = 0;
            targetFill = 1;
            AudioManager::PlayHandle(ClipName::BossAlarm, 1);
            // Leaves before the shared code below, which would hide the banner and the boss bar
            // again.
            return;
        }
    } else if (mode == GameMode::Ricolet) {
        SetActive(replayBtObj, true);
    } else {
        return;
    }
    SetActive(bossFight, false);
    SetActive(boss, false);
    if (healthImg) healthImg->SetFillAmount(0);
    // Equal values leave Update nothing to ease.
    currentFill = targetFill = 1;
}

void UIPlayPanel::UpdateUI() {
    const GameMode mode = CurrentMode();
    if (wasOpened) {
        // Any refresh after the opening one takes the boss banner away.
        SetActive(bossFight, false);
    } else {
        wasOpened = true;
        if (playFakePanel) {
            // Stops a fade still running, so that two routines don't write the same alpha.
            StopRoutine(doFadeCover);
            doFadeCover = StartRoutine(FadeCover(*playFakePanel));
        }
        const GameData* saved = GameDataManager::GetGameData();
        if (mode == GameMode::Ricolet && saved && saved->levelIndex_Ricolet == 0)
            if (UIRicoletTutorialPanel* tutorial = UIRicoletTutorialPanel::instance.get()) tutorial->ActivePanel();
    }

    const GameData* data = GameDataManager::GetGameData();
    if (mode == GameMode::Korvane || mode == GameMode::Ricolet) {
        const int shownLevel = data ? (mode == GameMode::Korvane ? data->levelIndex : data->levelIndex_Ricolet) : 0;
        // The saved index counts from 0, the title from 1: index 4 is shown as level 5.
        if (headerTxt) headerTxt->text = engine::Format(headerLevelText, shownLevel + 1);
        const int total = AmmoTotal();
        for (size_t i = 0; i < bullets.size(); ++i) {
            // The lit parts all go out first; RestartBulletLighting at the end lights those for
            // the rounds left, one by one.
            if (i < bulletOns.size() && bulletOns[i]) bulletOns[i]->Deactive();
            SetActive(bullets[i], static_cast<int>(i) < total);
        }
        for (const auto& stage : stages) SetActive(stage, false);
        if (mode == GameMode::Korvane) {
            const LevelMap* map = CurrentLevelMap();
            // Checkpoints divide the level, so 2 triggers make 3 stages.
            const int shown = (map ? map->GetCheckPointTriggersCount() : 0) + 1;
            for (int i = 0; i < shown && i < static_cast<int>(stages.size()); ++i) SetActive(stages[i], true);
            MarkStages(shown, GameplayController::instance ? GameplayController::instance->checkPointIndex + 1 : 0);
        } else {
            // Current -1 highlights nothing and only puts the plain sprite back.
            MarkStages(static_cast<int>(stageImgs.size()), -1);
        }
    }
    RestartBulletLighting();
}

// Resets the first `shown` markers to sprite 0, then gives `current` sprite 1. A checkPointIndex
// of 0 arrives as 1 and so highlights the second marker.
void UIPlayPanel::MarkStages(int shown, int current) {
    if (stageSprs.empty()) return;
    for (int i = 0; i < shown && i < static_cast<int>(stageImgs.size()); ++i)
        if (stageImgs[i]) stageImgs[i]->sprite = stageSprs[0];
    if (current >= 0 && current < static_cast<int>(stageImgs.size()) && stageImgs[current] && stageSprs.size() > 1)
        stageImgs[current]->sprite = stageSprs[1];
}

void UIPlayPanel::RestartBulletLighting() {
    // The old routine is stopped first, or two of them would light the same icons.
    StopRoutine(doActiveBullet);
    doActiveBullet = StartRoutine(LightBullets(*this));
}

void UIPlayPanel::OnFire(int ammoLeft, int ammoTotal) {
    // Covers every icon from the rounds left up to the total: 3 of 5 left puts out icons 3 and 4,
    // so several rounds spent at once are handled too. Icons already out are skipped by
    // DoDeactive.
    for (int i = std::max(ammoLeft, 0); i < ammoTotal && i < static_cast<int>(bulletOns.size()); ++i)
        if (bulletOns[i]) bulletOns[i]->DoDeactive();
}

void UIPlayPanel::OnReload() {
    StopRoutine(doActiveBullet);
    // On a hidden panel lighting isn't started; UpdateUI restarts it when the panel is next shown.
    if (isActiveAndEnabled()) doActiveBullet = StartRoutine(LightBullets(*this));
}

void UIPlayPanel::OnTrigger_Checkpoint(int /*checkPointIndex*/) {
    // The controller has already stored the new index; it is the one truth.
    const LevelMap* map = CurrentLevelMap();
    const int shown = (map ? map->GetCheckPointTriggersCount() : 0) + 1;
    MarkStages(shown, GameplayController::instance ? GameplayController::instance->checkPointIndex + 1 : 0);
}

void UIPlayPanel::OnBossTakeDamage(float currentHealth, float maxHealth) {
    // 50 of 200 health gives 0.25; a maximum of 0 gives an empty bar instead of a division by
    // zero.
    targetFill = maxHealth == 0 ? 0 : currentHealth / maxHealth;
}

void UIPlayPanel::Update() {
    // The banner has normally left before the first aim; a hero aiming sooner must see his line.
    if (bossFight && bossFight->activeSelf() && PlayerAimController::instance && PlayerAimController::instance->isAiming)
        bossFight->SetActive(false);
    if (currentFill == targetFill) return;
    // Each frame covers a share of the remaining gap: speedFill 5 and a 0.02 s frame give a tenth
    // of it. The cap at 1 stops a long frame from overshooting, and unscaled time keeps the bar
    // moving when game time is slowed.
    currentFill += (targetFill - currentFill) * std::min(1.f, speedFill * engine::Time::unscaledDeltaTime);
    // The easing never lands exactly; close enough is there.
    if (std::fabs(targetFill - currentFill) < 1e-4f) currentFill = targetFill;
    if (healthImg) healthImg->SetFillAmount(currentFill);
}

void UIPlayPanel::OnClick_HomeButton() {
    // The tutorial blocks home, pause and skip, but not replay.
    if (isTutorial) return;
    PlayClick();
    if (uIManager) uIManager->OnHomeBtClk(true, false);
}

void UIPlayPanel::OnClick_PauseButton() {
    if (isTutorial) return;
    PlayClick();
    if (uIManager) uIManager->OnPlayPauseBtClk();
}

void UIPlayPanel::OnClick_ReplayButton() {
    PlayClick();
    if (uIManager) uIManager->OnPlayReplayBtClk();
}

void UIPlayPanel::OnClick_SkipButton() {
    if (isTutorial) return;
    PlayClick();
    // Asks for the rewarded ad with index 0; the level isn't changed here.
    if (uIManager) uIManager->OnClick_AdRewardBt(0);
}
