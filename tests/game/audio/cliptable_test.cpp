// The clip table read from an audio folder, and what it does with a list that is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/presentation/AudioFilesData.h"

using engine::LogLevel;

// Walks the names by index, so a name added to the list without a playable row in the shipped
// folder fails here under its own name.
TEST(ClipTable, TheBuiltTableHasAPlayableRowForEveryRequestedName) {
    AudioFilesData data;
    ASSERT_TRUE(data.Load(KORVANE_AUDIO_DIR));
    EXPECT_EQ(data.Find(ClipName::Default), nullptr);
    // Starts at 1 to leave out Default, which was just checked to have no row.
    for (int i = 1; i < static_cast<int>(kClipNameNames.size()); ++i) {
        const AudioFile* row = data.Find(static_cast<ClipName>(i));
        // Asserted, not expected, because the next line dereferences the row.
        ASSERT_TRUE(row) << kClipNameNames[i];
        EXPECT_TRUE(row->clip) << kClipNameNames[i];
    }
    EXPECT_EQ(data.Find(ClipName::BackgroundBoss)->clipType, AudioType::MusicBG);
    EXPECT_EQ(data.Find(ClipName::Coin)->clipType, AudioType::SFX2D);
    ASSERT_TRUE(data.GetClip("ShotPistol")) << "clips outside the table are found by name";
    EXPECT_EQ(data.GetClip("NoSuchClip"), nullptr);
}

TEST(ClipTable, AWrongListIsReportedRowByRowAndTheRestStillLoads) {
    // The folder name is fixed, so leftovers of a run that stopped at an ASSERT, before the
    // removal at the end, are deleted first.
    const auto folder = std::filesystem::temp_directory_path() / "korvane-cliptable-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(KORVANE_AUDIO_DIR) / "Coin.wav", folder / "Coin.wav");
    // The stream is a temporary that closes at the end of this statement, so the list is on disk
    // before Load reads it. Errors count rows from 0: the good Coin row is clips[0] and the bare 7
    // is clips[6].
    std::ofstream(folder / "clips.json") << R"({"clips": [
        {"name": "Coin", "file": "Coin.wav", "clipType": "SFX2D"},
        {"name": "Popup", "file": "Missing.wav", "clipType": "SFX2D"},
        {"name": "Coins", "file": "Coin.wav", "clipType": "SFX2D"},
        {"name": "WinGame", "file": "Coin.wav", "clipType": "Loud"},
        {"name": "LoseGame", "file": "../Coin.wav", "clipType": "SFX2D"},
        {"name": "Shot", "file": "/etc/passwd"},
        7
    ]})";
    engine::LogCapture log;
    AudioFilesData data;
    // False means that something in the list was wrong, not that the table is empty: the Coin row
    // is still usable below.
    EXPECT_FALSE(data.Load(folder));
    for (const char* error : {"clips.json: clips[1].file: could not be loaded", "clips.json: clips[2].name: is not a ClipName",
                              "clips.json: clips[3].clipType: expected MusicBG, SFX2D or SFX3D",
                              "clips.json: clips[4].file: expected a file name inside the audio folder",
                              "clips.json: clips[5].file: expected a file name inside the audio folder",
                              "clips.json: clips[6]: expected an object"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << error;
    ASSERT_TRUE(data.Find(ClipName::Coin));
    EXPECT_TRUE(data.Find(ClipName::Coin)->clip);
    // A file that cannot be loaded costs the row only its clip, while a bad clipType or path drops
    // the whole row, as WinGame and LoseGame show.
    ASSERT_TRUE(data.Find(ClipName::Popup)) << "the row stays, without a clip";
    EXPECT_FALSE(data.Find(ClipName::Popup)->clip);
    EXPECT_FALSE(data.Find(ClipName::WinGame));
    EXPECT_FALSE(data.Find(ClipName::LoseGame));
    std::filesystem::remove_all(folder);
}

TEST(ClipTable, AFolderWithoutAListGivesAnEmptyTable) {
    // The capture must exist before Load runs, or the error would not be recorded.
    engine::LogCapture log;
    AudioFilesData data;
    EXPECT_FALSE(data.Load(std::filesystem::temp_directory_path() / "korvane-no-such-audio-folder"));
    EXPECT_TRUE(data.audioFiles.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "clips.json: cannot be read"));
}
