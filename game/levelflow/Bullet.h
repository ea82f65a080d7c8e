#pragma once
// Minimal until the bullet's flight and hits land: only what the pool and its users call.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Bullet : public engine::Component {
public:
    int createCount = 0;

    void OnCreate() {
        ++createCount;
        Deactive();
    }
    // Readies a shot; the flight comes with the real bullet.
    void Setup() {}
    void Active() { gameObject().SetActive(true); }
    void Deactive() { gameObject().SetActive(false); }
    bool IsActive() const { return gameObject().activeSelf(); }
};
