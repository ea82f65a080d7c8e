#pragma once
// The music, sound and vibration switches in the preference store. Stored inverted: a missing key
// (0) means on, 1 means off.
class PrefInfo {
public:
    static bool isMusic();
    static void SetMusic(bool isOn);
    static bool isSound();
    static void SetSound(bool isOn);
    static bool isVibra();
    static void SetVibra(bool isOn);
};
