#pragma once
// The music, sound and vibration switches shared by the pause and settings panels: each switch has an
// "on" and an "off" button, an "on" and an "off" text and a slider, all showing the stored value.
#include "engine/core/Object.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class GameObject;
class Button;
class Slider;
}  // namespace engine

class UISoundSwitchesPanel : public UIPanelAbstract {
public:
    engine::Weak<engine::Button> onMusicBtn, offMusicBtn;
    engine::Weak<engine::GameObject> onMusicText, offMusicText;
    engine::Weak<engine::Slider> musicSlider;
    engine::Weak<engine::Button> onSoundBtn, offSoundBtn;
    engine::Weak<engine::GameObject> onSoundText, offSoundText;
    engine::Weak<engine::Slider> soundSlider;
    engine::Weak<engine::Button> onVibraBtn, offVibraBtn;
    engine::Weak<engine::GameObject> onVibrationText, offVibrationText;
    engine::Weak<engine::Slider> vibraSlider;

    // Every switch shows the stored preference.
    void ChangeState();
    void OnMusicBtClk(bool value);
    void OnSoundBtClk(bool value);
    void OnVibrationBtClk(bool value);

protected:
    // The "on" button sets true and the "off" button false.
    void BindSwitches();
};
