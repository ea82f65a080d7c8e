/*
 * Runs two skin panels. The first offers the skin at freeSkinIndex: Setup picks the free or the ad
 * button sprite and resets the buttons, ActivePanel shows the preview, and either the free tap or
 * the ad reward ends in Own, which unlocks the skin and leaves only the continue button. The
 * second panel only previews the daily missions' randomSkin. ActivePanel doesn't call Setup, so
 * the buttons stay as they were last set until Setup runs again.
 */
#include "game/ui/UINewSkinPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameDataManager.h"
#include "game/core/WeaponPref.h"
#include "game/economy/DailyMissionManager.h"
#include "game/economy/SkinDataHolder.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioManager.h"
#include "game/ui/UIManager.h"

namespace {
}  // namespace

int UINewSkinPanel::OfferedSkin() const {
    const SkinDataHolder* skins = SkinDataHolder::Instance.get();
    return skins ? skins->freeSkinIndex : 0;
}

void UINewSkinPanel::OnStart() { uIManager = UIManager::instance; }

void UINewSkinPanel::Setup() {
    const GameData* data = GameDataManager::GetGameData();
    const bool free = data && data->isFirstRewardNewSkin;
    if (getSkinImg && getSkinButtonSprites.size() >= 2) getSkinImg->sprite = getSkinButtonSprites[free ? 1 : 0];
    SetActive(getSkinBt, true);
    SetActive(noThanksBt, true);
    SetActive(continueBt, false);
}

void UINewSkinPanel::ActivePanel() {
    ShowOnList(false);
    UpdateUI();
}

void UINewSkinPanel::DeactivePanel() { HideObject(); }

void UINewSkinPanel::UpdateUI() { preview.ShowOffered(OfferedSkin(), skinNameTxt); }

void UINewSkinPanel::Own() {
    const SkinDataHolder* skins = SkinDataHolder::Instance.get();
    const int index = OfferedSkin();
    // The range check also covers an empty list. What gets unlocked is the entry's idSkin, not its
    // position in the list.
    if (skins && index >= 0 && index < skins->GetSkinCount())
        WeaponPref::SetUnlockSkin(skins->iconSkinList[static_cast<size_t>(index)].idSkin);
    // The skin is worn at once: the hero behind the panels puts it on.
    if (PlayerController::instance) PlayerController::instance->OnChangeSkin();
    SetActive(getSkinBt, false);
    SetActive(noThanksBt, false);
    SetActive(continueBt, true);
}

void UINewSkinPanel::OnClick_GetSkin() {
    PlayClick();
    GameData* data = GameDataManager::GetGameData();
    // The free path owns the skin without an ad, then clears the flag and saves, so a later tap
    // takes the ad path.
    if (data && data->isFirstRewardNewSkin) {
        AudioManager::PlayHandle(ClipName::UnlockItem, 1);
        Own();
        data->isFirstRewardNewSkin = false;
        if (GameDataManager::instance) GameDataManager::instance->SaveGameData();
        return;
    }
    // Nothing is unlocked here; on this path Own runs from OnAdReward_GetSkin.
    if (uIManager) uIManager->OnClick_AdRewardBt(kRewardIndex);
}

void UINewSkinPanel::OnAdReward_GetSkin() { Own(); }

void UINewSkinPanel::OnClick_NoThanks() {
    ClosePanel();
    // Declining uses up the free offer as well, and OnClick_Continue passes through here too.
    if (GameData* data = GameDataManager::GetGameData()) data->isFirstRewardNewSkin = false;
}

// ---- Reward skin

void UIRewardSkinPanel::OnStart() { uIManager = UIManager::instance; }

void UIRewardSkinPanel::ActivePanel() {
    ShowOnList(false);
    UpdateUI();
}

void UIRewardSkinPanel::DeactivePanel() { HideObject(); }

void UIRewardSkinPanel::UpdateUI() {
    const DailyMissionManager* missions = DailyMissionManager::instance.get();
    preview.ShowOffered(missions ? missions->randomSkin : -1, skinNameTxt);
}
