/*
 * Runs the quit dialog: opening it lists the panel and then has PromoteController, when there is
 * one, show its Quit promotion. Quitting goes to GameManager::QuitGame, while cancel and back both
 * end in the same ClosePanel.
 */
#include "game/ui/UIQuitGamePanel.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/services/PromoteController.h"
#include "game/ui/UIManager.h"
#include "game/ui/ExternalPage.h"

void UIQuitGamePanel::OnStart() { uIManager = UIManager::instance; }

void UIQuitGamePanel::UpdateUI() {
    if (PromoteController* promote = PromoteController::instance.get()) promote->Show(PromoteType::Quit);
}

void UIQuitGamePanel::ActivePanel() {
    ShowOnList(true);
    UpdateUI();
}

void UIQuitGamePanel::DeactivePanel() { HideObject(); }

void UIQuitGamePanel::OnQuitBtClk() {
    PlayClick();
    GameManager::QuitGame();
}

void UIQuitGamePanel::OnCancleBtClk() { ClosePanel(); }

void UIQuitGamePanel::OnBackBtClk() { ClosePanel(); }
