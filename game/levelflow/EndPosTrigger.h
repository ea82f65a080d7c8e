#pragma once
// The end of a level run: reaching it wins the level.
#include "engine/core/Component.h"

class EndPosTrigger : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
