#pragma once
// A countdown shown as whole seconds and an emptying fill; it restarts each time it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class CountdownTimer : public engine::Component {
public:
    float countdownTime = 5;
    engine::Weak<engine::Text> countdownText;
    engine::Weak<engine::Image> fillImg;
    float timeLeft = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine DoCountdown();
    void Show();
    engine::RoutineHandle countdown_;
};
