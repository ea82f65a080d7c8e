#pragma once
// Builds the game scene: one object per manager with its components, the scene values, the settings
// and the weapon and skin catalogues, all read from the data folder:
//   scene/game.json          scene values of the managers (frame rate, sleep timeout, test switches, ...)
//   settings.json            store and social page addresses
//   catalogue/weapons.json   the four weapon class lists
//   catalogue/skins.json     the skin list
// and the clips with their table "clips.json" from the audio folder.
// The managers start at the first frame, when the boot object runs its start order.
#include <filesystem>

namespace engine {
class Scene;
}

struct GameSceneOptions {
    std::filesystem::path dataFolder;  // the game's data/ folder
    std::filesystem::path audioFolder = KORVANE_AUDIO_DIR;  // the generated clips and their table
    // The main-mode catalogue from data/levels; a test that brings its own level templates turns it off.
    bool loadLevels = true;
};

// False when a data file was missing or wrong (every fault is logged with its file and field); the
// scene is built all the same, with the values that could be read.
bool BuildGameScene(engine::Scene& scene, const GameSceneOptions& options);
