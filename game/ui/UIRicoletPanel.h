#pragma once
// The challenge level list: one button per challenge level, showing whether it is locked, open,
// passed or the current one; choosing one that is reached starts it.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine
class UIManager;

class UILevelRicoletButton : public engine::Component {
public:
    int levelIndex = 0;
    engine::Weak<engine::Image> borderImg;
    std::array<std::shared_ptr<engine::Sprite>, 4> borderSprs;  // locked, open, passed, current
    engine::Weak<engine::GameObject> pass;
    engine::Weak<engine::Text> levelTxt;
    engine::Weak<engine::GameObject> levelTxtObj;
    engine::Weak<engine::Text> currentLevelTxt;
    engine::Weak<engine::GameObject> currentLevelTxtObj;
    engine::Weak<engine::GameObject> lockIcon;  // drawn over a locked frame
    int shownState = -1;  // the look last applied: -1 locked, 0 open, 1 passed, 2 current

    void OnStart(int levelIndex);
    void UpdateUI();
    void OnClick_LevelButton();
};

class UIRicoletPanel : public UIPanelAbstract, public engine::SingleInstance<UIRicoletPanel> {
public:
    engine::Weak<UIManager> uIManager;
    // Makes one button (a copy of the scene's template) inside `parent`.
    std::function<UILevelRicoletButton*(engine::Transform& parent)> uILevelRicoletButtonPrf;
    engine::Weak<engine::GameObject> levelRicoletBtsParent;
    std::vector<engine::Weak<UILevelRicoletButton>> uILevelRicoletButtons;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnClick_CloseButton(); }

    void OnClick_CloseButton();
    void OnClick_LevelRicoletBt(int levelIndex);
};

// The one-screen explanation over the first challenge level.
class UIRicoletTutorialPanel : public UIPanelAbstract, public engine::SingleInstance<UIRicoletTutorialPanel> {
public:
    engine::Weak<UIManager> uIManager;
    engine::Weak<engine::Button> submitButton;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override {}
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnClick_SubmitBt(); }

    void OnClick_SubmitBt();
};
