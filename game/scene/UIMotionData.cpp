/*
 * Turns the JSON motion of an interface object into a UIAnimator whose states are clips kept by
 * name. Faults are handed to the reader and the building goes on past them. Names that point at
 * other states are checked only once every state has been added.
 */
#include "game/scene/UIMotionData.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIAnimator.h"
#include "game/presentation/EffectLook.h"
#include "game/scene/DataReader.h"

using nlohmann::json;

engine::UIAnimator* AddUIMotion(DataReader& r, const json& object, const std::string& where, const char* field,
                                engine::GameObject& go) {
    const json* motion = r.Member(object, where, field, false, false);
    if (!motion) return nullptr;
    const std::string at = where + "." + field;
    auto* anim = go.AddComponent<engine::UIAnimator>();
    r.Read(*motion, at, "useUnscaledTime", anim->useUnscaledTime, false);
    const json* states = r.Member(*motion, at, "states", false, true);
    // A state may name one that is read later: "Enter" with next "Hold" is read before "Hold"
    // exists, so links are checked after the loop.
    std::vector<std::pair<std::string, std::string>> nexts;  // (where, state named)
    if (states) {
        if (!states->is_object() || states->empty()) r.Fail(at + ".states", "expected an object of named states");
        // The object test is repeated here because the code goes on after Fail, and key() of a
        // JSON iterator throws on anything but an object.
        for (auto it = states->begin(); states->is_object() && it != states->end(); ++it) {
            const std::string here = at + ".states." + it.key();
            if (!it->is_object()) {
                r.Fail(here, "expected an object");
                continue;
            }
            engine::UIAnimationClip clip;
            r.Read(*it, here, "duration", clip.duration, false, 0.01f, 60.f);
            r.Read(*it, here, "loop", clip.loop, false);
            r.Read(*it, here, "deactivateAtEnd", clip.deactivateAtEnd, false);
            r.Read(*it, here, "next", clip.next, false);
            constexpr float kFar = 10000;
            // A curve the state leaves out stays an empty optional, which keeps "not given" apart
            // from a curve of zeros.
            auto curve = [&](const char* name, std::optional<engine::Curve>& out, float lo, float hi) {
                if (!it->contains(name)) return;
                engine::Curve c;
                EffectLook::ReadCurve(r, *it, here, name, c, lo, hi);
                out = c;
            };
            curve("scale", clip.scale, 0, 100);
            curve("alpha", clip.alpha, 0, 1);
            curve("offsetX", clip.offsetX, -kFar, kFar);
            curve("offsetY", clip.offsetY, -kFar, kFar);
            // Has to come before AddState, which is given the clip by move.
            if (!clip.next.empty()) nexts.emplace_back(here + ".next", clip.next);
            anim->AddState(it.key(), std::move(clip));
        }
    }
    for (const auto& [here, name] : nexts)
        if (!anim->HasState(name)) r.Fail(here, "names no state: " + name);
    // Read after the states so that HasState can judge it; an empty name passes unchecked.
    r.Read(*motion, at, "defaultState", anim->defaultState, false);
    if (!anim->defaultState.empty() && !anim->HasState(anim->defaultState))
        r.Fail(at + ".defaultState", "names no state: " + anim->defaultState);
    return anim;
}
