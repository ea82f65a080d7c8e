/*
 * Runs the rating popup from the choice of a star to thanks or feedback. Opening it resets the
 * choice through Setup, a star tap stores its number in starRate and wakes the rate button, and
 * the rate button saves the answer and branches on it. The feedback and back buttons then hide the
 * popup and hand over to the end-of-game panel.
 */
#include "game/ui/UIRatePanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/ui/UIEndGamePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/ExternalPage.h"
#include "game/presentation/AudioManager.h"

namespace {

// The rate button before (false) and after (true) a star is chosen.
void StyleRateButton(UIRatePanel& p, bool highlighted) {
    engine::Button* b = p.rateBtn.get();
    if (!b) return;
    b->interactable = highlighted;
    if (auto* img = b->GetComponent<engine::Image>()) img->sprite = highlighted ? p.highlightRate : p.defaultRate;
    if (auto* label = b->GetComponentInChildren<engine::Text>(true))
        label->color = highlighted ? p.highlightRateColor : p.defaultRateColor;
    // The animator is enabled only in the highlighted look, so it does not run until a star is
    // chosen.
    if (auto* anim = b->GetComponent<engine::UIAnimator>()) anim->SetEnabled(highlighted);
}
}  // namespace

void UIRatePanel::Awake() {
    ClaimInstance(engine::InstanceRule::DestroyNewcomer);
    popupAnim = GetComponent<engine::UIAnimator>();
}

void UIRatePanel::OnStart() {
    uIManager = UIManager::instance;
    if (rateBtn) rateBtn->onClick.Add([this] { OnClickRateBtn(); });
    // Each handler captures its star number by value, one above the list position: starList[0]
    // reports 1.
    for (size_t i = 0; i < starList.size(); ++i)
        if (engine::Button* star = starList[i].get())
            star->onClick.Add([this, n = static_cast<int>(i) + 1] { OnClickStar(n); });
}

void UIRatePanel::ActivePanel() {
    ShowOnList(false);
    SetActive(highlight, true);
    SetActive(ratePanel, true);
    SetActive(thankPanel, false);
    SetActive(feedbackPanel, false);
    Setup();
    AudioManager::PlayHandle(ClipName::Popup, 1);
}

void UIRatePanel::DeactivePanel() { HideObject(); }

void UIRatePanel::Setup() {
    timeLeft = timeConnectAgain = engine::DateTime::Now();
    starRate = 0;
    StyleRateButton(*this, false);
    LightStars(0);
}

void UIRatePanel::OnClickStar(int index) {
    if (index < 1 || index > static_cast<int>(starList.size())) return;
    SetActive(highlight, false);
    // Only the first choice restyles the button: going from 3 stars to 5 finds starRate already at
    // 3. The new value must therefore be stored after this test.
    if (starRate == 0) StyleRateButton(*this, true);
    LightStars(index);
    starRate = index;
    engine::Log::Info("star " + std::to_string(index));
}

void UIRatePanel::OnClickRateBtn() {
    if (starRate <= 0) return;  // nothing chosen yet: the button is not live
    PlayClick();
    // The answer is saved before the store page opens, so it is kept even if the player does not
    // come back.
    if (GameDataManager* save = GameDataManager::instance) {
        save->data.isRate = true;
        save->data.rateValue = starRate;
        save->SaveGameData();
    }
    SetActive(ratePanel, false);
    // Only ratings from 5 up open the game page; 1 to 4 lead to the feedback request.
    if (starRate >= 5) {
        ExternalPage::Open(GameManager::gamePageLink);
        SetActive(thankPanel, true);
    } else {
        engine::Log::Info("Show Tks");
        SetActive(feedbackPanel, true);
    }
}

void UIRatePanel::OnClick_FeedbackBt() {
    PlayClick();
    // With no address set the mail step is skipped, yet the end panel still follows.
    if (!feedbackMail.empty()) ExternalPage::Open("mailto:" + feedbackMail + "?subject=Korvane%20Feedback");
    ShowEndPanel();
}

void UIRatePanel::OnBackBtClk() {
    PlayClick();
    ShowEndPanel();
}

void UIRatePanel::ShowEndPanel() {
    DeactivePanel();
    if (UIEndGamePanel* end = UIEndGamePanel::instance) end->ActivePanel();
}

void UIRatePanel::LightStars(int count) {
    // A count of 3 lights positions 0 to 2 and resets the rest, so dropping from 5 to 3 puts two
    // stars out; 0 clears them all.
    for (size_t i = 0; i < starList.size(); ++i)
        if (engine::Button* star = starList[i].get())
            if (auto* img = star->GetComponent<engine::Image>())
                img->sprite = static_cast<int>(i) < count ? highlightStar : defaultStar;
}
