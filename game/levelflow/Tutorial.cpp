#include "game/levelflow/Tutorial.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/levelflow/ActionTrigger.h"
#include "game/ui/UIPlayPanel.h"

void Tutorial::OnStart(ActionTrigger* owner) {
    actionTrigger = owner;
    isShowing = false;
    if (engine::GameObject* o = Overlay()) o->SetActive(false);
}

void Tutorial::ActiveTutorial() {
    if (isShowing) return;
    isShowing = true;
    // The touch that may be going down in this very frame is not the answer to the hint.
    shownFrame_ = engine::Time::frameCount;
    if (engine::GameObject* o = Overlay()) o->SetActive(true);
    if (GameController::instance) GameController::instance->PauseGame();
    SetPlayPanelLocked(true);
}

void Tutorial::Update() {
    if (!isShowing || engine::Time::frameCount == shownFrame_ || !engine::Input::GetMouseButtonDown(0)) return;
    Hide();
    if (GameController::instance) GameController::instance->ResumeGame();
}

void Tutorial::OnDestroy() {
    // A level cleared under a shown hint must not leave the game frozen, the overlay up or the play
    // panel locked.
    if (!isShowing) return;
    Hide();
    if (GameController::instance) GameController::instance->ResumeGame();
}

void Tutorial::Hide() {
    isShowing = false;
    if (engine::GameObject* o = Overlay()) o->SetActive(false);
    SetPlayPanelLocked(false);
}

void Tutorial::SetPlayPanelLocked(bool locked) {
    if (UIPlayPanel::instance) UIPlayPanel::instance->isTutorial = locked;
}
