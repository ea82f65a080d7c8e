/*
 * Turns parsed options into one complete run. Run first sets the process-wide state (data path,
 * service endpoints, random seed) and finds the data folders, then builds a Session, whose
 * constructor registers the systems and fills the scene. Frame is called until it returns false,
 * after which Finish writes the requested outputs, clears the scene and yields the exit code. The
 * desktop build does this in a plain loop, while the browser build hands the session to a callback
 * and returns from Run before the frames are played.
 */
#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/HomeAutoplay.h"
#include "app/LevelRun.h"
#include "app/ScreenReport.h"
#include "app/PhysicsDebugDraw.h"
#include "app/Sandbox.h"
#include "app/Showcase.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataLocation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameLoader.h"
#include "game/scene/LoadingScene.h"
#include "game/scene/ServicesScene.h"

using namespace engine;

namespace app {
namespace {
// At the default frame time of 1/60 s this makes 10 s of game time.
constexpr int kDefaultHeadlessFrames = 600;

// Real time between frames, for the window build.
class FrameClock {
public:
    // Returns the seconds since the previous call. The first call measures from the clock's
    // construction, so in a Session it also spans the building of the scene.
    double Tick() {
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return dt;
    }
    // Sleeps off what is left of a frame at `fps` (vsync does it when the display has one).
    void Pace(int fps) {
        // Zero means no pacing, which is what headless runs pass to go as fast as they can.
        if (fps <= 0) return;
        auto frame = std::chrono::duration<double>(1.0 / fps);
        // After a Tick the wait counts from that Tick, so the frame's own work is taken off: at 60
        // fps a frame has about 16.7 ms, and 10 ms of work leaves a sleep of 6.7 ms.
        auto elapsed = std::chrono::steady_clock::now() - last_;
        if (elapsed < frame) std::this_thread::sleep_for(frame - elapsed);
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

RenderSystem::Settings RenderSettings(const AppOptions& o) {
    RenderSystem::Settings rs;
    rs.backend = o.headless ? RenderSystem::Backend::Null : RenderSystem::Backend::Window;
    return rs;
}

// Everything a run holds from frame to frame, on the heap: the browser build keeps it after Run returns.
struct Session {
    // A copy, because browser frames still run after Run has returned. It is declared first since
    // the initialisers of later members read it, and physics stands before debugDraw, which keeps
    // a reference to it and must be destroyed earlier.
    const AppOptions o;
    Engine engine;
    PhysicsWorld physics;
    RenderSystem render;
    PhysicsDebugDraw debugDraw;
    AudioSystem audio;
    SandboxStats stats;
    bool fixedClock;
    // Empty means no limit on the number of frames.
    std::optional<int> frames;
    std::optional<LevelRun> levelRun;
    std::optional<HomeAutoplay> homeAutoplay;
    std::optional<ScreenReport> screenReport;
    FrameClock clock;
    int count = 0;
    // Filled by LevelRun's verdict; once it holds a value, the next call of Frame ends the run.
    std::optional<int> runCode;

    // A dump file takes precedence over the headless setting when the audio output is chosen, so a
    // headless run can still write its sound.
    Session(const AppOptions& options, const DataFolders& folders)
        : o(options),
          render(RenderSettings(o)),
          debugDraw(physics),
          audio(!o.audioDump.empty() ? o.audioDump : o.headless ? std::string("null") : std::string("sdl")),
          fixedClock(o.headless || o.fixedDtGiven),
          frames(o.frames) {
        engine.AddSystem(&physics);
        render.SetScreenshotFolder(o.screenshotDir);
        engine.AddSystem(&render);
        // The fallback changes the back end alone. The clock and the default run length follow
        // o.headless, so such a run keeps real time and has no frame limit unless options set
        // them.
        if (!o.headless && render.backend() == RenderSystem::Backend::Null)
            std::printf("No window could be opened (%s): running headless\n", render.windowError().c_str());
        engine.AddSystem(&audio);

        if (o.showcase) {
            BuildShowcase(engine.scene(), folders);
        } else if (o.sandbox) {
            BuildSandbox(engine.scene(), stats);
        } else {
            // Starting straight at a level implies the quick load. The flag is static and is set
            // before the loading scene is built.
            GameLoader::skipMinimumWait = o.quickLoad || o.level.has_value() || o.challenge.has_value();
            BuildLoadingScene(engine.scene(), {.dataFolder = folders.data, .audioFolder = folders.audio});
        }

        // Without --checkpoint the index is -1, which LevelRun takes as the start of the level.
        if (o.level) levelRun.emplace(*o.level, !o.autoplay ? LevelRun::Player::Human
                                             : o.autoplayPassive ? LevelRun::Player::Passive : LevelRun::Player::Bot,
                                      o.checkpoint.value_or(-1));
        if (o.challenge)
            levelRun.emplace(*o.challenge, o.autoplay ? LevelRun::Player::Bot : LevelRun::Player::Human, -1, true);
        if (o.autoplay && !o.level && !o.challenge) homeAutoplay.emplace();
        if (o.printScreens) screenReport.emplace();
        // The bot's run ends on its verdict; other headless runs end after a fixed length.
        if (o.headless && !frames && !(levelRun && o.autoplay)) {
            frames = kDefaultHeadlessFrames;
            std::printf("Headless run of %d frames (use --frames N for another length)\n", *frames);
        }
    }

    // One frame; false once the run is over.
    bool Frame() {
        // With a limit of 3, the calls at count 0, 1 and 2 play a frame and the fourth returns
        // false. A verdict is seen here one call later, so the frame that produced it is finished
        // and reported in full.
        if (engine.quitRequested() || (frames && count >= *frames) || runCode) return false;
        double dt = fixedClock ? o.fixedDt : clock.Tick();
        render.PollEvents();
        engine.Frame(dt);
        render.Present();
        ++count;
        if (levelRun) runCode = levelRun->AfterFrame(engine.scene());
        if (homeAutoplay) homeAutoplay->AfterFrame(engine.scene());
        if (screenReport) screenReport->AfterFrame(engine.scene());
        return true;
    }

    // The exit code; the scene goes while the systems its components use still exist.
    int Finish() {
        // A run without a verdict counts as success. A failed output below turns 0 into 1 but
        // leaves another code alone, so a 2 from LevelRun survives.
        int code = runCode.value_or(0);
        if (!o.audioDump.empty()) {
            // Copied before Finish is called, so the figures describe the mix as the run left it.
            const AudioMixer::Meter before = audio.mixer().unlimitedMeter();
            if (audio.Finish()) {
                std::printf("Audio written to %s\n", o.audioDump.c_str());
                // A peak of 1.0 gives 0 dBFS and 0.5 about -6.02. The floor of 1e-9 makes silence
                // print as -180 instead of minus infinity.
                std::printf("Before the limiter: peak %.2f dBFS, %lld samples at or past full scale\n",
                            20 * std::log10(std::max(static_cast<double>(before.peak), 1e-9)), before.overFullScale);
            }
            else if (code == 0) code = 1;
        }
        if (!o.screenshot.empty()) {
            if (render.SaveScreenshot(o.screenshot)) std::printf("Screenshot written to %s\n", o.screenshot.c_str());
            else if (code == 0) code = 1;
        }
        std::printf("Ran %d frames (%.2f s of game time)\n", count, static_cast<double>(Time::time));
        if (o.sandbox)
            std::printf("Sandbox: %d ray hits, %d collisions, %d bodies\n", stats.rayHits, stats.collisions,
                        physics.bodyCount());
        engine.scene().Clear();
        return code;
    }
};
}  // namespace

int Run(const AppOptions& o) {
    if (!o.dataDir.empty()) Application::SetPersistentDataPath(o.dataDir);
    if (o.loopbackServices) servicesEndpointsOverride = LoopbackServicesEndpoints();
    // This must precede the Session, whose constructor may already draw random numbers for the
    // sandbox. The separate seedGiven flag lets --seed 0 count as a real seed.
    Random::InitState(o.seedGiven ? o.seed
                                  : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

    // The game's own data: beside an installed program, or the build tree's when run from it.
    std::string dataError;
    const std::optional<DataFolders> folders = FindDataFolders(
        RunningProgramSearch("korvane", KORVANE_BUILD_DIR, KORVANE_DATA_DIR, KORVANE_AUDIO_DIR), dataError);
    if (!folders) {
        std::fprintf(stderr, "korvane: %s\n", dataError.c_str());
        return 1;
    }
    Log::Info("Game data: " + folders->data.string() + " (" + folders->from + ")");

    auto session = std::make_unique<Session>(o, *folders);
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: it calls a frame on each animation tick, after main has returned.
    emscripten_set_main_loop_arg(
        [](void* s) {
            auto* session = static_cast<Session*>(s);
            if (!session->Frame()) {
                // Cancelled before Finish, so that no later tick plays a frame on the cleared
                // scene.
                emscripten_cancel_main_loop();
                session->Finish();
            }
        },
        session.release(), 0, false);
    // The false above lets the call return instead of blocking, so this 0 is returned without
    // waiting for the run and does not carry its verdict.
    return 0;
#else
    while (session->Frame()) session->clock.Pace(o.headless ? 0 : Application::targetFrameRate);
    return session->Finish();
#endif
}

}  // namespace app
