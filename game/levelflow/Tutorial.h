#pragma once
// A one-time hint of an action: it shows the tutorial overlay and freezes the game until the player
// touches the screen. The overlay is the scene's one shared "TutorialOverlay" unless the trigger's
// author gave it its own.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ActionTrigger;

class Tutorial : public engine::Component {
public:
    // Built with the game scene; hidden until a tutorial shows it.
    static inline engine::Weak<engine::GameObject> sharedOverlay;

    engine::Weak<ActionTrigger> actionTrigger;  // the owner
    engine::Weak<engine::GameObject> overlay;   // none: the shared overlay
    bool isShowing = false;

    // Remembers the owner and hides the overlay.
    void OnStart(ActionTrigger* actionTrigger);
    // Shows the overlay, pauses the game and locks the play panel's home, pause and skip buttons.
    void ActiveTutorial();
    void Update() override;
    void OnDestroy() override;

private:
    engine::GameObject* Overlay() const { return overlay ? overlay.get() : sharedOverlay.get(); }
    void Hide();
    static void SetPlayPanelLocked(bool locked);
    int shownFrame_ = -1;
};
