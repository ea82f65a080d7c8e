#pragma once
// One gold counter in a screen header; it pulses ("OnCollect") when the number changes on screen.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class UIAnimator;
}  // namespace engine

class UIHeaderGoldButton : public engine::Component {
public:
    engine::Weak<engine::UIAnimator> anim;
    engine::Weak<engine::Text> valueTxt;

    void OnStart();
    void OnGemChange(int gem);
    void OnGemChange(std::string_view gem);
};
