/*
 * Routes the three switches through one pair of helpers, so reading and writing share the same
 * inversion.
 */
#include "game/core/PrefInfo.h"

#include <string_view>

#include "engine/platform/PlayerPrefs.h"

namespace {
// Any stored value other than 0 reads as off, though SetOn writes just 0 or 1.
bool IsOn(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0) == 0; }
void SetOn(std::string_view key, bool isOn) { engine::PlayerPrefs::SetInt(key, isOn ? 0 : 1); }
}  // namespace

bool PrefInfo::isMusic() { return IsOn("Music"); }
void PrefInfo::SetMusic(bool isOn) { SetOn("Music", isOn); }
bool PrefInfo::isSound() { return IsOn("Sound"); }
void PrefInfo::SetSound(bool isOn) { SetOn("Sound", isOn); }
bool PrefInfo::isVibra() { return IsOn("Vibration"); }
void PrefInfo::SetVibra(bool isOn) { SetOn("Vibration", isOn); }
