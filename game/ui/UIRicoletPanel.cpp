/*
 * Builds and runs the challenge level list, and opens and closes its tutorial panel.
 * UIRicoletPanel::OnStart makes the buttons, and each button looks up its own result when the list
 * refreshes. A tap goes from the button to the list, which passes the level to UIManager and then
 * redraws. Level indexes count from 0 and are raised by 1 for text.
 */
#include "game/ui/UIRicoletPanel.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/LevelManager.h"
#include "game/core/GameDataManager.h"
#include "game/presentation/AudioManager.h"
#include "game/ui/UIManager.h"

void UILevelRicoletButton::OnStart(int index) {
    levelIndex = index;
    if (engine::Text* t = levelTxt.get()) t->text = engine::Format("{0}", index + 1);
    if (engine::Text* t = currentLevelTxt.get()) t->text = engine::Format("{0}\n<size=20>CURRENT", index + 1);
}

void UILevelRicoletButton::UpdateUI() {
    const int state = GameDataManager::GetGameResult_Ricolet(levelIndex);
    if (state < -1 || state > 2) return;  // a value the list does not know leaves the button as it was
    shownState = state;
    // Shifts the state to a borderSprs position: -1 (locked) becomes 0 and 2 (current) becomes 3.
    // The range test above keeps it within the four entries.
    const size_t look = static_cast<size_t>(state + 1);
    if (engine::Image* img = borderImg.get(); img && borderSprs[look]) img->sprite = borderSprs[look];
    if (pass) pass->SetActive(state == 1);
    if (lockIcon) lockIcon->SetActive(state == -1);
    // The number has two text objects, one for open and passed, the other for current; a locked
    // button shows neither.
    if (levelTxtObj) levelTxtObj->SetActive(state == 0 || state == 1);
    if (currentLevelTxtObj) currentLevelTxtObj->SetActive(state == 2);
}

void UILevelRicoletButton::OnClick_LevelButton() {
    AudioManager::PlayHandle(ClipName::ButtonClick, 1);
    const GameData* data = GameDataManager::GetGameData();
    // A highest index of 4 lets through buttons 0 to 4; without save data every tap is turned
    // away.
    if (!data || data->highestLevelIndex_Ricolet < levelIndex) return;
    if (UIRicoletPanel* list = UIRicoletPanel::instance.get()) list->OnClick_LevelRicoletBt(levelIndex);
}

void UIRicoletPanel::OnStart() {
    uIManager = UIManager::instance;
    // Buttons from an earlier run are destroyed first; clearing the list alone would leave them in
    // the scene beside the new ones.
    for (const engine::Weak<UILevelRicoletButton>& b : uILevelRicoletButtons)
        if (b) b->gameObject().scene().Destroy(&b->gameObject());
    uILevelRicoletButtons.clear();
    const Ricolet::LevelManager* levels = Ricolet::LevelManager::instance.get();
    engine::GameObject* parent = levelRicoletBtsParent.get();
    if (!levels || !parent || !uILevelRicoletButtonPrf) return;
    const int count = levels->GetLevelCount();
    for (int i = 0; i < count; ++i) {
        UILevelRicoletButton* button = uILevelRicoletButtonPrf(parent->transform());
        // A button that could not be made is skipped, so list positions may differ from level
        // indexes; go by the button's own levelIndex.
        if (!button) continue;
        button->OnStart(i);
        uILevelRicoletButtons.emplace_back(button);
    }
}

void UIRicoletPanel::UpdateUI() {
    for (const engine::Weak<UILevelRicoletButton>& b : uILevelRicoletButtons)
        if (b) b->UpdateUI();
}

void UIRicoletPanel::ActivePanel() {
    ShowOnList(true);
    UpdateUI();
}

void UIRicoletPanel::DeactivePanel() { HideObject(); }

void UIRicoletPanel::OnClick_CloseButton() { ClosePanel(); }

void UIRicoletPanel::OnClick_LevelRicoletBt(int levelIndex) {
    engine::Log::Info(engine::Format("Challenge level {0} chosen", levelIndex + 1));
    if (UIManager* ui = uIManager.get()) ui->OnLevelRicoletBtClk(levelIndex);
    UpdateUI();
}

void UIRicoletTutorialPanel::OnStart() { uIManager = UIManager::instance; }

void UIRicoletTutorialPanel::ActivePanel() { ShowOnList(true); }

void UIRicoletTutorialPanel::DeactivePanel() { HideObject(); }

void UIRicoletTutorialPanel::OnClick_SubmitBt() { ClosePanel(); }
