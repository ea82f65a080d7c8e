/*
 * Declares the screen behind a running level as a single-instance panel that holds weak handles to
 * its scene objects. OnFire, OnReload, OnTrigger_Checkpoint and OnBossTakeDamage bring in the
 * ammunition, checkpoint and boss health values, and the button handlers take the player's taps.
 * The two routine handles keep running effects within reach, so that they can be stopped.
 */
#pragma once
// The screen while a level is played: level line, ammunition icons, checkpoint stages, boss bar.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class GameObject;
class Image;
class Text;
class CanvasGroup;
class UIAnimator;
struct Sprite;
}  // namespace engine
class UIManager;
class UIPlayBulletOn;

class UIPlayPanel : public UIPanelAbstract, public engine::SingleInstance<UIPlayPanel> {
public:
    // {0} is the place engine::Format fills, so 7 reads "Level 7".
    static constexpr std::string_view headerLevelText = "Level {0}";

    engine::Weak<UIManager> uIManager;
    engine::Weak<engine::Text> headerTxt;
    engine::Weak<engine::GameObject> replayBtObj;
    std::vector<engine::Weak<engine::GameObject>> bullets;
    std::vector<engine::Weak<UIPlayBulletOn>> bulletOns;
    std::vector<engine::Weak<engine::GameObject>> stages;
    std::vector<engine::Weak<engine::Image>> stageImgs;
    std::vector<std::shared_ptr<const engine::Sprite>> stageSprs;  // [0] plain, [1] current
    engine::Weak<engine::CanvasGroup> playFakePanel;
    bool wasOpened = false;
    engine::Weak<engine::GameObject> bossFight;
    // Scene data: the banner's entrance and exit. It goes at once when the hero aims, so it never
    // stands over the aim line.
    engine::Weak<engine::UIAnimator> bossFightMotion;
    engine::Weak<engine::GameObject> boss;
    engine::Weak<engine::Image> healthImg;
    float speedFill = 2;
    // Both start at 1, so there is no gap to close until one of them changes.
    float currentFill = 1, targetFill = 1;
    engine::Weak<engine::GameObject> header;
    // A plain flag, not a counter: one OnEndTutorial clears it however often OnStartTutorial ran.
    bool isTutorial = false;
    engine::RoutineHandle doActiveBullet;
    engine::RoutineHandle doFadeCover;

    // Under DestroyNewcomer a second panel gives way to the one already there.
    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void Update() override;
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    // An empty override: the back key does nothing on this screen.
    void OnPress_BackKey() override {}

    void Setup();
    void OnFire(int ammoLeft, int ammoTotal);
    void OnReload();
    void OnTrigger_Checkpoint(int checkPointIndex);
    void OnBossTakeDamage(float currentHealth, float maxHealth);
    void OnStartTutorial() { isTutorial = true; }
    void OnEndTutorial() { isTutorial = false; }

    void OnClick_HomeButton();
    void OnClick_PauseButton();
    void OnClick_ReplayButton();
    void OnClick_SkipButton();

private:
    void MarkStages(int shown, int current);
    void RestartBulletLighting();
};
