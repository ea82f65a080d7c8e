/*
 * Keeps the result of a level and opens one of two inner panels by it. Setup has to come before
 * ActivePanel: it stores the result and fills the panel that fits, and UpdateUI then reads the
 * stored result to choose which one to show.
 */
#include "game/ui/UIEndGamePanel.h"

#include "game/ui/UILoseGamePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWinGamePanel.h"

void UIEndGamePanel::OnStart() {
    uIManager = UIManager::instance;
    if (winGamePanel) winGamePanel->OnStart();
    if (loseGamePanel) loseGamePanel->OnStart();
}

void UIEndGamePanel::Setup(const EndGameResult& result) {
    endGameResult = result;
    if (result.isWinGame) {
        if (winGamePanel) winGamePanel->Setup(result);
    } else if (loseGamePanel) {
        loseGamePanel->Setup(result);
    }
}

void UIEndGamePanel::ActivePanel() {
    ShowOnList(false);
    UpdateUI();
}

void UIEndGamePanel::UpdateUI() {
    UIPanelAbstract* shown = endGameResult.isWinGame ? static_cast<UIPanelAbstract*>(winGamePanel.get())
                                                     : static_cast<UIPanelAbstract*>(loseGamePanel.get());
    UIPanelAbstract* hidden = endGameResult.isWinGame ? static_cast<UIPanelAbstract*>(loseGamePanel.get())
                                                      : static_cast<UIPanelAbstract*>(winGamePanel.get());
    // The other panel is closed first, as it may still be open from an earlier result.
    if (hidden) hidden->DeactivePanel();
    if (shown) shown->ActivePanel();
}

void UIEndGamePanel::DeactivePanel() { HideObject(); }
