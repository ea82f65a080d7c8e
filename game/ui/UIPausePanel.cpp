/*
 * Shows the pause screen and passes its two buttons on to the manager, which carries out the
 * transition. Showing calls DecreaseDry on the music and hiding calls IncreaseDry, so the two must
 * stay paired.
 */
#include "game/ui/UIPausePanel.h"

#include "engine/core/GameObject.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/MusicBGController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PromoteController.h"
#include "game/ui/UIManager.h"

void UIPausePanel::OnStart() {
    uIManager = UIManager::instance;
    BindSwitches();
}

void UIPausePanel::UpdateUI() {
    // Runs on each refresh, so the switches are brought up to date whenever the panel is shown
    // again.
    ChangeState();
    if (PromoteController* promote = PromoteController::instance.get()) promote->Show(PromoteType::Pause);
}

void UIPausePanel::ActivePanel() {
    ShowOnList(false);
    if (MusicBGController* music = MusicBGController::instance) music->DecreaseDry();
    UpdateUI();
    AnalyticsManager::LogScreenUse("Pause", "UIPausePanel");
}

void UIPausePanel::DeactivePanel() {
    HideObject();
    if (MusicBGController* music = MusicBGController::instance) music->IncreaseDry();
}

void UIPausePanel::OnClick_HomeButton() {
    PlayClick();
    if (UIManager* ui = uIManager.get()) ui->OnPauseHomeBtClk();
}

void UIPausePanel::OnClick_ContinueButton() {
    PlayClick();
    if (UIManager* ui = uIManager.get()) ui->OnPauseResumeBtClk();
}
