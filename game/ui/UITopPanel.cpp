/*
 * Shows and hides the panel by switching its game object on and off directly.
 */
#include "game/ui/UITopPanel.h"

#include "engine/core/GameObject.h"
#include "game/ui/UIManager.h"

void UITopPanel::OnStart() { uIManager = UIManager::instance; }
void UITopPanel::ActivePanel() {
    gameObject().SetActive(true);
    UpdateUI();
}
void UITopPanel::DeactivePanel() { gameObject().SetActive(false); }
