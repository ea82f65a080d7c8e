/*
 * Defines the clip and channel identifiers and converts them to and from text. Each enumeration
 * value doubles as the index of its name in a constexpr table, so both directions work without a
 * separate map. Values outside an enumeration are tolerated when converting to text, and unknown
 * text comes back as nullopt.
 */
#pragma once
// The symbolic sounds the game requests by name, and the three audio channels.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Values run from 0 without gaps because they index kClipNameNames; a new clip needs its name at
// the same position there.
enum class ClipName : int32_t {
    Default = 0,
    Background = 1,
    Popup = 2,
    ButtonClick = 3,
    FireworkFire = 4,
    FireworkFire1 = 5,
    FireworkFire2 = 6,
    FireworkExplosion = 7,
    FireworkExplosion1 = 8,
    FireworkExplosion2 = 9,
    WinGame = 10,
    LoseGame = 11,
    Voice_ComGo = 12,
    Voice_Enemys = 13,
    Voice_FireInHole = 14,
    Voice_ImHit = 15,
    Voice_InPos = 16,
    Voice_EnemyDown = 17,
    Voice_HitAssist = 18,
    Checkpoint = 19,
    Explosion = 20,
    Voice_Go = 21,
    Coin = 22,
    BalloonPop = 23,
    DumbbellUnlock = 24,
    HitMetal = 25,
    BossAlarm = 26,
    UnlockItem = 27,
    BackgroundBoss = 28,
    Background_Ricolet = 29,
    Clothes1 = 30,
    Clothes2 = 31,
    Clothes3 = 32,
    DefaultReload = 33,
};

enum class AudioType : int32_t {
    MusicBG = 0,
    SFX2D = 1,
    SFX3D = 2,
};

// The size is written out: a missing name at the end would still compile and leave an empty entry,
// while an extra one fails to compile.
inline constexpr std::array<std::string_view, 34> kClipNameNames = {
    "Default",         "Background",      "Popup",          "ButtonClick",        "FireworkFire",
    "FireworkFire1",   "FireworkFire2",   "FireworkExplosion", "FireworkExplosion1", "FireworkExplosion2",
    "WinGame",         "LoseGame",        "Voice_ComGo",    "Voice_Enemys",       "Voice_FireInHole",
    "Voice_ImHit",     "Voice_InPos",     "Voice_EnemyDown", "Voice_HitAssist",   "Checkpoint",
    "Explosion",       "Voice_Go",        "Coin",           "BalloonPop",         "DumbbellUnlock",
    "HitMetal",        "BossAlarm",       "UnlockItem",     "BackgroundBoss",     "Background_Ricolet",
    "Clothes1",        "Clothes2",        "Clothes3",       "DefaultReload"};

// AudioManager appends "Volume" to these to address the mixer, so a changed name here changes the
// parameter it sets.
inline constexpr std::array<std::string_view, 3> kAudioTypeNames = {"MusicBG", "SFX2D", "SFX3D"};

// The value's name; a value outside the enumeration reads as its number, as a log line shows it.
inline std::string ClipNameName(ClipName clipName) {
    const auto i = static_cast<int32_t>(clipName);
    // Both bounds are checked because the enumeration can hold any int32_t: 34 is past the table
    // and reads as "34".
    if (i >= 0 && i < static_cast<int32_t>(kClipNameNames.size())) return std::string(kClipNameNames[i]);
    return std::to_string(i);
}

// Exact, case-sensitive match by linear search. The numeric text that ClipNameName gives for an
// outside value is not converted back.
inline std::optional<ClipName> ClipNameFromName(std::string_view name) {
    for (size_t i = 0; i < kClipNameNames.size(); ++i)
        if (kClipNameNames[i] == name) return static_cast<ClipName>(i);
    return std::nullopt;
}

// "MusicBG", "SFX2D", "SFX3D": also the mixer group of the channel. Empty outside the enumeration.
inline std::string_view AudioTypeName(AudioType type) {
    // The view points at a string literal, so callers may keep it.
    const auto i = static_cast<int32_t>(type);
    return i >= 0 && i < static_cast<int32_t>(kAudioTypeNames.size()) ? kAudioTypeNames[i] : std::string_view();
}

inline std::optional<AudioType> AudioTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kAudioTypeNames.size(); ++i)
        if (kAudioTypeNames[i] == name) return static_cast<AudioType>(i);
    return std::nullopt;
}
