/*
 * Tells the player how many levels are finished, writing the text afresh each time the panel
 * opens; back and submit both just close it.
 */
#include "game/ui/UIRandomPanel.h"

#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/core/GameDataManager.h"
#include "game/ui/UIManager.h"

void UIRandomPanel::OnStart() { uIManager = UIManager::instance; }
void UIRandomPanel::ActivePanel() {
    ShowOnList(true);
    UpdateUI();
}
void UIRandomPanel::DeactivePanel() { HideObject(); }

void UIRandomPanel::UpdateUI() {
    const GameData* data = GameDataManager::GetGameData();
    // The index is printed without adding 1, so 40 reads as 40 levels; with no save data the old
    // text stays.
    if (subTxt && data)
        subTxt->text = engine::Format("You have finished {0} levels\nWe will add more levels next week.",
                                      data->highestLevelIndex);
}

void UIRandomPanel::OnBackBtClk() { ClosePanel(); }
void UIRandomPanel::OnSubmitBtClk() { ClosePanel(); }
void UIRandomPanel::OnMoreGameBtClk() { PlayClick(); }
