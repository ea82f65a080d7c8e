#pragma once
// Screen settings the game asks for. Plain values: the window back end maps them onto the desktop
// (keeping the screen saver off for NeverSleep); tests read them back.
namespace engine {

struct SleepTimeout {
    static constexpr int NeverSleep = -1;     // keep the screen on while the game runs
    static constexpr int SystemSetting = -2;  // whatever the device is set to
};

struct Screen {
    // Seconds of no input before the screen dims, or one of the SleepTimeout constants.
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
};

}  // namespace engine
