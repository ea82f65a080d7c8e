#pragma once
// On each hit box of the hero (a trigger collider tagged "Player"): enemy bullets read the head flag.
#include "engine/core/Component.h"

class PlayerCollider : public engine::Component {
public:
    bool isHead = false;
};
