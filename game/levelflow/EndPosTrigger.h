#pragma once
// The end of a level run: reaching it wins the level.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class EndPosTrigger : public engine::Component {
public:
    using OnEndReachedCallback = void();
    // The gameplay controller ends the level here.
    static inline engine::Event<OnEndReachedCallback> onEndReached;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
