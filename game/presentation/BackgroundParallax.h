#pragma once
// A backdrop layer that moves with the camera at a fraction of its speed, so far layers seem far.
// factor 1 stays fixed on screen (the sky), 0 stands in the world. A layer with a wrap period jumps back
// by whole periods to stay in view (two strips side by side make an endless skyline); drift slides it
// slowly in game time (clouds).
#include "engine/core/Component.h"

class BackgroundParallax : public engine::Component {
public:
    float factor = 0.5f;
    float base = 0;    // x relative to the camera when the camera stands at x = 0
    float drift = 0;   // units per second of game time
    float wrap = 0;    // period in units; 0 = no wrapping
    float y = 0;       // world height, or height relative to the camera with followY
    bool followY = false;

    void LateUpdate() override { Place(); }
    void Place();
};
