/*
 * Shows the offline notice as a popup with sound; back and OK both just close it through the
 * manager.
 */
#include "game/ui/UIOfflinePanel.h"

#include "engine/core/GameObject.h"
#include "game/ui/UIManager.h"
#include "game/ui/ExternalPage.h"

void UIOfflinePanel::OnStart() { uIManager = UIManager::instance; }

void UIOfflinePanel::ActivePanel() { ShowOnList(true); }

void UIOfflinePanel::DeactivePanel() { HideObject(); }

void UIOfflinePanel::OnBackBtClk() { ClosePanel(); }

void UIOfflinePanel::OnOkBtClk() { ClosePanel(); }
