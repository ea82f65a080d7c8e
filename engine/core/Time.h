#pragma once
// The engine's clocks. Game time is scaled by `timeScale` (slowed, paused); real time is not.
// The frame driver writes these once per frame; game code reads them and sets the three knobs
// `timeScale`, `fixedDeltaTime` and `maximumDeltaTime`.
namespace engine {

struct Time {
    // Knobs.
    static inline float timeScale = 1.0f;          // 0 pauses game time and physics
    static inline float fixedDeltaTime = 0.02f;    // physics step in game seconds; 0 means no stepping
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // cap of one frame's game time

    // Read-only for the game (written by the frame driver).
    static inline float deltaTime = 0;          // scaled frame time
    static inline float unscaledDeltaTime = 0;  // real frame time
    static inline float time = 0;               // game seconds since start
    static inline float unscaledTime = 0;       // real seconds since start
    static inline double realtimeSinceStartup = 0;
    static inline int frameCount = 0;
    // The same clocks in double precision, for waits that must not drift over long sessions.
    static inline double timeAsDouble = 0;
    static inline double unscaledTimeAsDouble = 0;

    // Back to the state of a fresh start (tests, a new engine).
    static void Reset() {
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        deltaTime = unscaledDeltaTime = time = unscaledTime = 0;
        realtimeSinceStartup = timeAsDouble = unscaledTimeAsDouble = 0;
        frameCount = 0;
    }
};

}  // namespace engine
