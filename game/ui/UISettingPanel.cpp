/*
 * Fills and opens the settings screen on top of the inherited sound switches. OnStart binds the
 * switches and writes the version text; each opening then goes through UpdateUI, which calls
 * ChangeState and has PromoteController, when present, show its Setting promotion. The two link
 * buttons open pages whose addresses come from GameManager.
 */
#include "game/ui/UISettingPanel.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PromoteController.h"
#include "game/ui/UIManager.h"
#include "game/ui/ExternalPage.h"

void UISettingPanel::OnStart() {
    uIManager = UIManager::instance;
    BindSwitches();
    if (engine::Text* t = versionTxt.get()) t->text = engine::Format("Version {0}", engine::Application::version());
}

void UISettingPanel::UpdateUI() {
    ChangeState();
    if (PromoteController* promote = PromoteController::instance.get()) promote->Show(PromoteType::Setting);
}

void UISettingPanel::ActivePanel() {
    ShowOnList(true);
    UpdateUI();
    AnalyticsManager::LogScreenUse("Setting", "UISettingPanel");
}

void UISettingPanel::DeactivePanel() { HideObject(); }

void UISettingPanel::OnBackBtClk() { ClosePanel(); }

void UISettingPanel::OnClick_SocialPageBt() {
    PlayClick();
    ExternalPage::Open(GameManager::socialPageLink);
}

void UISettingPanel::OnClick_OurGameBt() {
    PlayClick();
    ExternalPage::Open(GameManager::developerPageLink);
}
