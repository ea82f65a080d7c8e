/*
 * Gives panels their common show, hide and close steps; without a manager, showing still turns the
 * object on, while closing only plays the click and leaves the panel up.
 */
#include "game/ui/UIPanelAbstract.h"

#include "engine/core/GameObject.h"
#include "game/presentation/AudioManager.h"
#include "game/ui/UIManager.h"

void UIPanelAbstract::ShowOnList(bool popupSound) {
    gameObject().SetActive(true);
    if (UIManager::instance) UIManager::instance->AddLastPanel(this);
    if (popupSound) AudioManager::PlayHandle(ClipName::Popup, 1);
}

void UIPanelAbstract::HideObject() { gameObject().SetActive(false); }

void UIPanelAbstract::ClosePanel() {
    PlayClick();
    if (UIManager::instance) UIManager::instance->OnBackBtClk();
}

void UIPanelAbstract::PlayClick() { AudioManager::PlayHandle(ClipName::ButtonClick, 1); }
