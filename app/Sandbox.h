#pragma once
// A small physics scene: bodies falling on the ground, a ray cast each second. The app runs it until the
// game scene exists, and it is the scene of the first benchmark.
#include "engine/core/Scene.h"

namespace app {
struct SandboxStats {
    int rayHits = 0;
    int collisions = 0;
};
// Builds the scene; the stats fill in while it runs.
void BuildSandbox(engine::Scene& scene, SandboxStats& stats, int bodies = 40);
}  // namespace app
