#pragma once
// A small state animator for interface objects: named states, each a short clip of the object's scale,
// alpha, colour and position, and triggers that lead to states.
//
//   anim->AddState("DefaultButton", {.scale = Curve::Between(1.1f, 1)});
//   anim->AddState("BulletOff", {.duration = 0.2f, .alpha = Curve::Between(1, 0), .deactivateAtEnd = true});
//   anim->AddTrigger("OnCollect", "Pulse");
//   anim->SetTrigger("OnCollect");   // plays "Pulse" from its start; unknown names are ignored
//   anim->AddState("Tap", {.duration = 1, .loop = true, ..., .events = {{0.35f, "OnHandDown"}}});
//   anim->onAnimationEvent.Add(this, &HandRate::OnAnimationEvent);
//
// Tracks work from the object's own values, taken at its first frame (CaptureBase takes them again):
// scale multiplies its scale, alpha multiplies the alpha of the CanvasGroup on the object (else of its
// Graphic's colour), colour replaces the Graphic's colour, offsets add to its anchoredPosition. When the
// animator is switched off the animated values go back to the base; switched on, it plays `defaultState`.
// Clips run in game time, or in real time with `useUnscaledTime` (menus shown while the game is paused).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Gradient.h"

namespace engine {

// A named moment of a clip (time 0..1 of the clip): the animator raises onAnimationEvent with the name
// each time the clip passes it, every turn of a loop.
struct UIAnimationEvent {
    float time = 0;
    std::string name;
};

struct UIAnimationClip {
    float duration = 0.25f;  // seconds
    bool loop = false;
    // Keyed on the clip's time, 0..1.
    std::optional<Curve> scale{};
    std::optional<Curve> alpha{};
    std::optional<Gradient> color{};
    std::optional<Curve> offsetX{}, offsetY{};
    bool deactivateAtEnd = false;  // switches the object off at the end (an icon that goes out)
    std::string next{};            // the state played after the end, when not looping
    std::vector<UIAnimationEvent> events{};
};

class UIAnimator : public Component {
public:
    bool useUnscaledTime = false;
    std::string defaultState;
    // Raised with the event's name when the playing clip passes one of its events.
    Event<void(const std::string&)> onAnimationEvent;

    void AddState(std::string name, UIAnimationClip clip);
    void AddTrigger(std::string trigger, std::string state);
    bool HasState(std::string_view name) const;

    // Plays the state the trigger leads to, or the state of that name. Ignored while switched off.
    void SetTrigger(std::string_view name);
    // Plays `state` from its start. Ignored while switched off.
    void Play(std::string_view state);

    // The state playing or last played; empty when none.
    std::string_view currentState() const;
    // A state runs and has not reached its end (looping states never do).
    bool isPlaying() const { return current_ >= 0 && !finished_; }
    float normalizedTime() const;

    void CaptureBase();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct State {
        std::string name;
        UIAnimationClip clip;
    };
    int Find(std::string_view name) const;
    void Begin(int state);
    void Evaluate(const UIAnimationClip& clip, float t);
    // Raises the clip's events in (from, to] of its time.
    void RaiseEvents(const UIAnimationClip& clip, float from, float to);
    void Restore();

    std::vector<State> states_;
    std::vector<std::pair<std::string, std::string>> triggers_;
    int current_ = -1;
    float time_ = 0;
    float lastT_ = -1;  // clip time of the last frame; below 0 before the first, so an event at 0 is raised
    bool finished_ = true;

    bool hasBase_ = false;
    Vector3 baseScale_{1, 1, 1};
    float baseGroupAlpha_ = 1;
    Color baseColor_{};
    Vector2 basePosition_{};
    bool touchedScale_ = false, touchedAlpha_ = false, touchedColor_ = false, touchedPosition_ = false;
};

}  // namespace engine
