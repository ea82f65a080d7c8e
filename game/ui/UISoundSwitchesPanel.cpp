/*
 * Drives the music, sound and vibration switches. A tap plays the click, writes the value to the
 * game data record, sets the volumes for music and sound, stores the preference and then redraws.
 * ChangeState reads only PrefInfo, so the preference has to be stored before it is called.
 */
#include "game/ui/UISoundSwitchesPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/GameDataManager.h"
#include "game/core/PrefInfo.h"
#include "game/presentation/AudioManager.h"

namespace {

struct Switch {
    engine::Button* onBtn;
    engine::Button* offBtn;
    engine::GameObject* onText;
    engine::GameObject* offText;
    engine::Slider* slider;
};

// Null members are skipped, so a panel may leave out parts of a switch.
void Show(const Switch& s, bool isOn) {
    if (s.onText) s.onText->SetActive(isOn);
    if (s.offText) s.offText->SetActive(!isOn);
    // Set without notifying, so that redrawing the switch does not count as a change of the
    // slider.
    if (s.slider) s.slider->SetValueWithoutNotify(isOn ? 1.f : 0.f);
    // The button shown is the one that flips the switch.
    if (s.onBtn) s.onBtn->gameObject().SetActive(!isOn);
    if (s.offBtn) s.offBtn->gameObject().SetActive(isOn);
}

// The handler keeps the bare panel pointer, so the panel has to live for as long as the button can
// be clicked.
void Bind(engine::Button* button, UISoundSwitchesPanel* panel, void (UISoundSwitchesPanel::*handler)(bool), bool value) {
    if (button) button->onClick.Add([panel, handler, value] { (panel->*handler)(value); });
}

// Null without a data manager; the handlers then skip the record but still store the preference.
GameData* Record() { return GameDataManager::instance ? &GameDataManager::instance->data : nullptr; }

}  // namespace

void UISoundSwitchesPanel::ChangeState() {
    Show({onMusicBtn, offMusicBtn, onMusicText, offMusicText, musicSlider}, PrefInfo::isMusic());
    Show({onSoundBtn, offSoundBtn, onSoundText, offSoundText, soundSlider}, PrefInfo::isSound());
    Show({onVibraBtn, offVibraBtn, onVibrationText, offVibrationText, vibraSlider}, PrefInfo::isVibra());
}

void UISoundSwitchesPanel::OnMusicBtClk(bool value) {
    PlayClick();
    if (GameData* d = Record()) d->musicOn = value;
    if (AudioManager* audio = AudioManager::instance) audio->ChangeVolume(value, AudioType::MusicBG);
    PrefInfo::SetMusic(value);
    ChangeState();
}

void UISoundSwitchesPanel::OnSoundBtClk(bool value) {
    PlayClick();
    if (GameData* d = Record()) d->sfxOn = value;
    // Sound covers two audio types, and both have to follow the one switch.
    if (AudioManager* audio = AudioManager::instance) {
        audio->ChangeVolume(value, AudioType::SFX2D);
        audio->ChangeVolume(value, AudioType::SFX3D);
    }
    PrefInfo::SetSound(value);
    ChangeState();
}

void UISoundSwitchesPanel::OnVibrationBtClk(bool value) {
    PlayClick();
    if (GameData* d = Record()) d->vibrationOn = value;
    PrefInfo::SetVibra(value);
    ChangeState();
}

void UISoundSwitchesPanel::BindSwitches() {
    Bind(onMusicBtn, this, &UISoundSwitchesPanel::OnMusicBtClk, true);
    Bind(offMusicBtn, this, &UISoundSwitchesPanel::OnMusicBtClk, false);
    Bind(onSoundBtn, this, &UISoundSwitchesPanel::OnSoundBtClk, true);
    Bind(offSoundBtn, this, &UISoundSwitchesPanel::OnSoundBtClk, false);
    Bind(onVibraBtn, this, &UISoundSwitchesPanel::OnVibrationBtClk, true);
    Bind(offVibraBtn, this, &UISoundSwitchesPanel::OnVibrationBtClk, false);
}
