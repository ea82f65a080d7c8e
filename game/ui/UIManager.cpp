#include "game/ui/UIManager.h"

#include "game/core/GameController.h"

void UIManager::OnStart() {
    ++startCount;
    gameController = GameController::instance;
}
