/*
 * Shows a header and a message on a panel that either button closes; Setup writes the texts and
 * puts the defaults in place of empty arguments.
 */
#include "game/ui/UIComingPanel.h"

#include "engine/ui/Text.h"
#include "game/ui/UIManager.h"

void UIComingPanel::OnStart() { uIManager = UIManager::instance; }
void UIComingPanel::ActivePanel() { ShowOnList(true); }
void UIComingPanel::DeactivePanel() { HideObject(); }

void UIComingPanel::Setup(std::string_view header, std::string_view msg) {
    if (headerTxt) headerTxt->text = header.empty() ? defaultHeaderText : header;
    if (msgTxt) msgTxt->text = msg.empty() ? defaultMsgText : msg;
}

void UIComingPanel::OnBackBtClk() { ClosePanel(); }
void UIComingPanel::OnOkBtClk() { ClosePanel(); }
