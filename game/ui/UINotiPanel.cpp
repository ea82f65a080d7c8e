/*
 * Fills and shows a message popup; Setup only writes the texts, so showing it still takes
 * ActivePanel, and both buttons simply close it.
 */
#include "game/ui/UINotiPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/UIManager.h"
#include "game/ui/ExternalPage.h"

void UINotiPanel::OnStart() { uIManager = UIManager::instance; }

void UINotiPanel::ActivePanel() { ShowOnList(true); }

void UINotiPanel::DeactivePanel() { HideObject(); }

// A text widget that is not there is skipped, and the other is still written.
void UINotiPanel::Setup(std::string_view headerText, std::string_view subText) {
    if (engine::Text* h = headerTxt.get()) h->text = headerText;
    if (engine::Text* s = subTxt.get()) s->text = subText;
}

void UINotiPanel::Setup(std::string_view subText) { Setup("NOTIFICATION", subText); }

void UINotiPanel::OnBackBtClk() { ClosePanel(); }

void UINotiPanel::OnOkBtClk() { ClosePanel(); }
