#pragma once
// Runs the game for a command line: picks the back ends, builds the scene, drives the frames.
#include "app/Options.h"

namespace app {
// The process exit code.
int Run(const AppOptions& options);
}  // namespace app
