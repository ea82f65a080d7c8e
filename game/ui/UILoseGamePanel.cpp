/*
 * Fills and shows the screen for a lost level. Setup writes the result into the labels, and
 * ActivePanel only makes the object visible, so Setup has to run for each new result. The buttons
 * pass the choice to UIManager, and a skip takes effect only when OnAdReward_Skip is called.
 */
#include "game/ui/UILoseGamePanel.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameDataManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWinGamePanel.h"

void UILoseGamePanel::OnStart() { uIManager = UIManager::instance; }

void UILoseGamePanel::Setup(const EndGameResult& result) {
    endGameResult = result;
    if (levelTxt) levelTxt->text = engine::Format("Level {0}", result.level);
    if (bannerTxt && !bannerTexts.empty())
        bannerTxt->text = bannerTexts[engine::Random::Range(0, static_cast<int>(bannerTexts.size()))];
    if (skipBt) skipBt->SetActive(!result.isBoss);

    // Progress is shown only while there is still a locked skin to work towards; otherwise the
    // block is hidden and its old values stay unseen.
    const bool found = UIWinGamePanel::FindNextLockedSkin();
    if (newSkinProgress) newSkinProgress->SetActive(found);
    if (found) {
        const GameData* data = GameDataManager::GetGameData();
        const float percent = data ? data->newSkinPercent : 0;
        if (skinFillImg) skinFillImg->SetFillAmount(percent);
        // newSkinPercent is a fraction: 0.25 fills a quarter of the image and reads "25.0%".
        if (skinPercentTxt) skinPercentTxt->text = engine::Format(skinPercentText, percent * 100);
    }
    if (enemyKillTxt) enemyKillTxt->text = engine::Format("{0:0}", static_cast<int>(result.totalEnemyKilleds));
    if (bossKillTxt) bossKillTxt->text = engine::Format("{0:0}", static_cast<int>(result.totalBossKilleds));
}

void UILoseGamePanel::ActivePanel() {
    // Activates the object directly, not through ShowOnList as the home panel does.
    gameObject().SetActive(true);
    UpdateUI();
}

void UILoseGamePanel::DeactivePanel() { HideObject(); }
void UILoseGamePanel::UpdateUI() { wasOpened = true; }

void UILoseGamePanel::OnClick_HomeButton() {
    if (uIManager) uIManager->OnLoseReplayBtClk();
}
void UILoseGamePanel::OnClick_ReplayButton() {
    if (uIManager) uIManager->OnLoseReplayBtClk();
}
void UILoseGamePanel::OnClick_SkipButton() {
    if (uIManager) uIManager->OnClick_AdRewardBt(1);
}
void UILoseGamePanel::OnAdReward_Skip() {
    if (uIManager) uIManager->OnLoseSkip();
}
