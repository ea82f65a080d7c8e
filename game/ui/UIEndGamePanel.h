#pragma once
// The end of a level: holds the win and the lose panel and shows the one that fits the result.
#include "engine/core/SingleInstance.h"
#include "game/core/EndGameResult.h"
#include "game/ui/UIPanelAbstract.h"

class UIManager;
class UIWinGamePanel;
class UILoseGamePanel;

class UIEndGamePanel : public UIPanelAbstract, public engine::SingleInstance<UIEndGamePanel> {
public:
    engine::Weak<UIManager> uIManager;
    engine::Weak<UIWinGamePanel> winGamePanel;
    engine::Weak<UILoseGamePanel> loseGamePanel;
    EndGameResult endGameResult;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override {}

    void Setup(const EndGameResult& result);
};
