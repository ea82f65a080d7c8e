/*
 * Switches a component on and off and manages its routines by handing the work to the scene of its
 * game object.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy() && !destroying_; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    gameObject_->NoteStructureChange();
    Scene& scene = gameObject_->scene();
    // On an inactive object, or during destruction, only the flag changes and the scene isn't
    // asked to act.
    if (!gameObject_->activeInHierarchy() || destroying_) return;
    if (enabled) scene.Wake(*this);
    else scene.Disable(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ isn't tested, so a disabled component on an active object can still start routines.
    if (!gameObject_->activeInHierarchy() || destroying_) {
        Log::Error("Coroutine couldn't be started because the game object '" + gameObject_->name + "' is inactive!");
        return {};
    }
    return gameObject_->scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    gameObject_->scene().routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { gameObject_->scene().routines().StopAll(this); }

}  // namespace engine
