/*
 * Constructs an engine and runs one frame, with no further checks.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
#include "engine/core/SingleInstance.h"
TEST(Smoke, Builds) { engine::Engine e; e.Frame(0.016); SUCCEED(); }
