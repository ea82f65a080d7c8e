/*
 * Pays the gold of a won level and animates the gold count-up and the progress bar towards a free
 * skin. Setup has to run before the panel opens: it stores the result and clears wasOpened, so the
 * first UpdateUI pays the gold and later ones only show it. A full bar closes the panel and opens
 * the skin offer. Progress is saved as 0 to 1, while the panel works in percent from 0 to 100.
 */
#include "game/ui/UIWinGamePanel.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/GameDataManager.h"
#include "game/core/WeaponPref.h"
#include "game/economy/GoldManager.h"
#include "game/economy/SkinDataHolder.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINewSkinPanel.h"

namespace {
// The count-up takes about 20 * 0.02 = 0.4 seconds and the bar about 50 * 0.03 = 1.5 seconds, plus
// its pauses.
constexpr int kGoldSteps = 20;
constexpr float kGoldStepTime = 0.02f;
constexpr int kBarSteps = 50;
constexpr float kBarStepTime = 0.03f;
constexpr float kBarPause = 0.1f;

float NewSkinPercent() {
    const GameData* data = GameDataManager::GetGameData();
    return data ? data->newSkinPercent : 0;
}

bool BarIsFull() { return NewSkinPercent() >= 1; }

engine::Routine CountGold(UIWinGamePanel& panel) {
    const int gold = panel.gold;
    // Integer division drops the remainder: 105 gold counts up by 5 to 100, and the line after the
    // loop writes 105. Below 20 gold the step is 0 and the text stays at +0 until then.
    const int step = gold / kGoldSteps;
    int shown = 0;
    if (panel.goldTxt) panel.goldTxt->text = engine::Format("+{0}", 0);
    for (int i = 0; i < kGoldSteps; ++i) {
        co_await engine::WaitGameSeconds(kGoldStepTime);
        shown += step;
        if (panel.goldTxt) panel.goldTxt->text = engine::Format("+{0:0}", shown);
    }
    if (panel.goldTxt) panel.goldTxt->text = engine::Format("+{0}", gold);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

bool UIWinGamePanel::FindNextLockedSkin() {
    SkinDataHolder* skins = SkinDataHolder::instance;
    GameData* data = GameDataManager::GetGameData();
    const int n = skins ? skins->GetSkinCount() : 0;
    // The cursor indexes the list below, so a value outside it is put back to the first skin.
    if (skins && (skins->freeSkinIndex < 0 || skins->freeSkinIndex >= n)) skins->freeSkinIndex = 0;
    // Looks at each skin once, starting at the cursor and wrapping round: from 3 in a list of 5 it
    // tries 3, 4, 0, 1, 2. With no skins the loop is skipped and the result is false.
    for (int i = 0; i < n; ++i) {
        if (!WeaponPref::GetUnlockSkin(skins->iconSkinList[skins->freeSkinIndex].idSkin)) return true;
        skins->freeSkinIndex = (skins->freeSkinIndex + 1) % n;
    }
    if (data) data->newSkinPercent = 0;
    return false;
}

void UIWinGamePanel::ShowSkinPercent(float percent) {
    if (skinFillImg) skinFillImg->SetFillAmount(percent / 100);
    // The fill follows every call, but the text changes only with the rounded tenth: 37.46 becomes
    // 375 tenths and shows as 37.5.
    const long tenths = std::lround(percent * 10);
    if (!skinPercentTxt || tenths == shownSkinTenths_) return;
    shownSkinTenths_ = tenths;
    skinPercentTxt->text = engine::Format(skinPercentText, static_cast<float>(tenths) / 10);
}

void UIWinGamePanel::OnStart() {
    uIManager = UIManager::instance;
    const float saved = NewSkinPercent();
    // A bar left full when the app closed fills its last tenth again.
    lastNewSkinPercent = saved >= 1 ? 90 : saved * 100;
    ShowSkinPercent(lastNewSkinPercent);
}

void UIWinGamePanel::Setup(const EndGameResult& result) {
    endGameResult = result;
    gold = GoldManager::instance ? GoldManager::instance->GetGoldInGame(result) : 0;
    bonus = GameController::instance ? GameController::instance->SetBonus() : 1;

    wasUnlockAllSkin = !FindNextLockedSkin();
    if (newSkinProgress) newSkinProgress->SetActive(!wasUnlockAllSkin);

    if (levelTxt) levelTxt->text = engine::Format("Level {0}", result.level);
    if (bannerTxt && !bannerTexts.empty())
        bannerTxt->text = bannerTexts[engine::Random::Range(0, static_cast<int>(bannerTexts.size()))];
    if (enemyKillTxt) enemyKillTxt->text = engine::Format("{0:0}", static_cast<int>(result.totalEnemyKilleds));
    if (bossKillTxt) bossKillTxt->text = engine::Format("{0:0}", static_cast<int>(result.totalBossKilleds));

    if (bonusBt) bonusBt->SetActive(true);
    if (bonusLevelTxt) bonusLevelTxt->text = engine::Format("X{0}\nFree", bonus);
    // Shows only the extra gold, since the base amount is paid on opening: 100 gold with a bonus
    // of 3 gives +200.
    if (bonusValueTxt) bonusValueTxt->text = engine::Format("+{0}", gold * (bonus - 1));
    wasOpened = false;
}

void UIWinGamePanel::ActivePanel() {
    gameObject().SetActive(true);
    UpdateUI();
}

void UIWinGamePanel::DeactivePanel() { HideObject(); }

void UIWinGamePanel::UpdateUI() {
    if (!wasOpened) {
        gold = GoldManager::instance ? GoldManager::instance->GetGoldInGame(endGameResult) : 0;
        if (GoldManager::instance) GoldManager::instance->AddGold(gold, true);
        // A count-up still running would write to the same text as the new one.
        StopRoutine(doGoldEffect);
        doGoldEffect = StartRoutine(CountGold(*this));
        wasOpened = true;
    } else {
        if (goldTxt) goldTxt->text = engine::Format("+{0}", gold);
    }
    if (!wasUnlockAllSkin) {
        StopRoutine(doNewSkinEffect);
        doNewSkinEffect = StartRoutine(AnimateNewSkinBar());
    }
}

engine::Routine UIWinGamePanel::AnimateNewSkinBar() {
    co_await engine::WaitGameSeconds(kBarPause);
    const float target = NewSkinPercent() * 100;
    ShowSkinPercent(lastNewSkinPercent);
    // Nothing to animate, but a bar that is already full still has to lead to the offer.
    if (target == lastNewSkinPercent) {
        if (BarIsFull()) UnlockNewSkin();
        co_return;
    }
    const float from = lastNewSkinPercent;
    for (int i = 0; i < kBarSteps; ++i) {
        co_await engine::WaitGameSeconds(kBarStepTime);
        // Dividing by 49 makes the first step the old value and the last step the target. Storing
        // each step lets a restarted routine go on from where the bar stood.
        lastNewSkinPercent = Lerp(from, target, static_cast<float>(i) / (kBarSteps - 1));
        ShowSkinPercent(lastNewSkinPercent);
    }
    ShowSkinPercent(target);
    // The exact target is stored, free of rounding, so that the equality test above holds when the
    // progress has not changed.
    lastNewSkinPercent = target;
    co_await engine::WaitGameSeconds(kBarPause);
    if (BarIsFull()) UnlockNewSkin();
}

void UIWinGamePanel::UnlockNewSkin() {
    DeactivePanel();
    if (UINewSkinPanel* offer = UINewSkinPanel::instance.get()) {
        offer->Setup();
        offer->ActivePanel();
    }
    // Emptying the saved progress also lets the panel's buttons work again, as they ignore taps
    // while the bar is full.
    if (GameData* data = GameDataManager::GetGameData()) data->newSkinPercent = 0;
}

void UIWinGamePanel::OnClick_HomeButton() {
    // Leaving while the bar is full would skip the skin offer, so the tap is ignored; the back key
    // comes through here too.
    if (BarIsFull()) return;
    if (uIManager) uIManager->OnHomeBtClk(true, true);
}

void UIWinGamePanel::OnClick_NextLevelButton() {
    if (BarIsFull()) return;
    if (!uIManager) return;
    // Only this mode has its own way to the next level; the others leave exactly as the home
    // button does.
    if (endGameResult.gameMode == GameMode::Ricolet) uIManager->OnWinNextLevelBtClk_Ricolet();
    else uIManager->OnHomeBtClk(true, true);
}

void UIWinGamePanel::OnClick_BonusButton() {
    if (BarIsFull()) return;
    if (uIManager) uIManager->OnClick_AdRewardBt(2);
}

void UIWinGamePanel::OnAdReward_Bonus() {
    if (bonusBt) bonusBt->SetActive(false);
    gold = GoldManager::instance ? GoldManager::instance->GetGoldInGame(endGameResult) : 0;
    bonus = GameController::instance ? GameController::instance->GetBonus() : 1;
    // Adds what is missing to the multiplied total: 100 gold with a bonus of 3 adds 200 here, and
    // the text below shows +300.
    if (GoldManager::instance) GoldManager::instance->AddGold(gold * (bonus - 1), true);
    // The count-up must not write over the paid total.
    StopRoutine(doGoldEffect);
    if (goldTxt) goldTxt->text = engine::Format("+{0}", gold * bonus);
}
