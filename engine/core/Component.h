#pragma once
// Base of every behaviour. The engine calls the hooks in the frame order of engine/core/Engine.h:
//   Awake        once, when the object is first active in the scene (at creation when it is)
//   OnEnable     each time it becomes active and enabled;  OnDisable when it stops being so
//   Start        once, before its first Update
//   Update, LateUpdate   every frame while active and enabled
//   OnDestroy    once, when destroyed (only if Awake ran)
//   physics and application notices while active and enabled.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the scene.
    bool isActiveAndEnabled() const;
    // Its place in the scene's frame order (creation order); moves up as others leave.
    size_t sceneOrder() const { return sceneIndex_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs `routine` at once up to its first wait. Fails (null handle, error logged) when the object
    // is not active in the scene. Routines end when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The scene stops calling a component whose class leaves these as they are (they mark it).
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    // Told by the scene as live_ turns, before OnEnable and OnDisable: for engine parts that keep their
    // own list of live components beside the scene's (the renderers).
    virtual void LiveChanged(bool /*live*/) {}
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroying_ = false;
    bool startQueued_ = false;
    bool noUpdate_ = false, noLateUpdate_ = false;
    size_t sceneIndex_ = 0;  // in the scene's component list
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace engine
