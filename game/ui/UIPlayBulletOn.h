#pragma once
// The lit part of one ammunition icon; it goes out with the "BulletOff" animation.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class UIAnimator;
}

class UIPlayBulletOn : public engine::Component {
public:
    engine::Weak<engine::UIAnimator> anim;

    void OnStart();
    void Active();
    void Deactive();
    void DoDeactive();
};
