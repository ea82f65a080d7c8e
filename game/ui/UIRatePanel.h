/*
 * Declares the rating popup, whose three inner pages take turns: the stars first, then either
 * thanks or feedback. The chosen rating lives in starRate from the star tap until the rate button
 * saves it, and Setup clears it for the next opening.
 */
#pragma once
// The rating offer after some wins: five stars, then the store page (five) or a feedback request.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Math.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class GameObject;
class Button;
class UIAnimator;
struct Sprite;
}  // namespace engine
class UIManager;

class UIRatePanel : public UIPanelAbstract, public engine::SingleInstance<UIRatePanel> {
public:
    engine::Weak<UIManager> uIManager;
    engine::Weak<engine::GameObject> ratePanel, thankPanel, feedbackPanel;
    engine::Weak<engine::Button> rateBtn;
    engine::Weak<engine::Button> hideBtn;
    // Kept in star order, since a button's position plus 1 becomes its rating.
    std::vector<engine::Weak<engine::Button>> starList;
    std::shared_ptr<const engine::Sprite> defaultRate, highlightRate, defaultStar, highlightStar;
    engine::Color defaultRateColor, highlightRateColor;
    engine::Weak<engine::GameObject> highlight;
    engine::Weak<engine::UIAnimator> popupAnim;
    // 0 while nothing is chosen, then 1 up to the size of starList.
    int starRate = 0;
    engine::DateTime timeLeft, timeConnectAgain;

    // Settings: where feedback goes.
    static inline std::string feedbackMail;

    void Awake() override;
    void OnStart() override;
    // Empty because ActivePanel resets the popup through Setup instead.
    void UpdateUI() override {}
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnBackBtClk(); }

    void Setup();
    void OnClickStar(int index);
    void OnClickRateBtn();
    void OnClick_FeedbackBt();
    void OnBackBtClk();

private:
    void ShowEndPanel();
    void LightStars(int count);
};
