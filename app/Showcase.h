#pragma once
// `korvane --showcase`: the art and interface testbed. A small night level strip built from the world
// art (data/art), the figures (data/skeletons) cycling through their moves and skins, the weather
// changing, and an interface sample: a HUD, tabs, a scroll view of icons and weapons, a music slider
// and buttons that click. Portrait 540 x 960: a world camera and the interface canvas over it.
//
// Sound: the music and the clicks go to the running AudioSystem (the scene is silent without one); the
// clips are those of the game's audio folder.
#include "engine/core/Scene.h"
#include "engine/platform/DataLocation.h"

namespace app {
// Builds the showcase into `scene`: cameras, the level strip, the figures, the interface.
void BuildShowcase(engine::Scene& scene, const engine::DataFolders& folders);
}  // namespace app
