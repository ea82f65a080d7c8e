#pragma once
// The single-instance rule of managers and controllers: one scene object reachable through the
// static `instance`, which reads as null once that object is destroyed.
//
//   class GoldManager : public Component, public SingleInstance<GoldManager> {
//       void Awake() override { ClaimInstance(InstanceRule::DestroyNewcomer); }
//   };
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

enum class InstanceRule {
    DestroyNewcomer,  // store when empty; a second object destroys its own game object
    KeepFirst,        // store only when empty; a second object lives on, unregistered
    Always,           // always store, replacing the previous one
};

template <class T>
class SingleInstance {
public:
    static inline Weak<T> instance;

protected:
    // Call from Awake. False when this object did not become the instance.
    bool ClaimInstance(InstanceRule rule) {
        T* self = static_cast<T*>(this);
        if (rule == InstanceRule::Always || !instance || instance.get() == self) {
            instance = self;
            return true;
        }
        if (rule == InstanceRule::DestroyNewcomer) self->gameObject().scene().Destroy(&self->gameObject());
        return false;
    }
};

}  // namespace engine
