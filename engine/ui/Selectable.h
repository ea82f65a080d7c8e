#pragma once
// Base of the controls (Button, Toggle, Slider): whether it takes the pointer, and the feedback it gives.
// The state is Pressed while a press that began on it is over it, Highlighted while the pointer is over it
// otherwise, Disabled when it does not take the pointer (not `interactable`, or a CanvasGroup above says
// so), else Normal. Feedback, in real time so that it works while the game is paused:
//   a colour tint of `targetGraphic` (the Graphic on this object when empty), fading in `colors.fadeDuration`
//   a press scale of this object (`pressedScale` < 1 shrinks it a little under the finger, as phones do);
//   it takes the object's scale over, so do not also animate that scale with a UIAnimator.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // seconds of real time
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Weak<Graphic> targetGraphic;
    bool tint = true;
    ColorBlock colors;
    float pressedScale = 1;

    // Interactable, and no CanvasGroup above forbids it.
    bool IsInteractable() const;
    State currentState() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowState(bool instant);

    bool pointerDown_ = false, pointerInside_ = false;
    Color shownTint_ = Color::White();
    float shownScale_ = 1;
    Vector3 baseScale_{1, 1, 1};
    bool started_ = false;
};

}  // namespace engine
