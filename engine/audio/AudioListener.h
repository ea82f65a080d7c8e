#pragma once
// The ears of positional sound; put it on the camera. The one enabled last is the one that listens.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class AudioListener : public Component {
public:
    // The listening one, or null when none is enabled.
    static AudioListener* current() { return current_.get(); }
    void OnEnable() override { current_ = this; }
    void OnDisable() override {
        if (current_.get() == this) current_ = nullptr;
    }

private:
    static inline Weak<AudioListener> current_;
};

}  // namespace engine
