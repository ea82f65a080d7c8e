// The cost of one frame of a shipped main-mode level, as the headless game runs it: the real game
// scene (every part, the interface, the services), the level built from data/levels, the bot at the
// controls. A frame is the engine's whole frame: updates, routines, physics steps, the camera and the
// draw into the null renderer's draw list.
//
// One iteration boots a fresh scene and plays the level to its verdict at 60 frames per second; only
// the frames of play are timed. The counters split them by what is happening on screen:
//   run_us      the hero runs, no group awake
//   action_us   a group is awake, game time at full speed
//   slowmo_us   slow motion (the aim window)
//   flight_us   at least one bullet in flight
//   mean_us / p99_us / max_us   every frame of play
// The budget at 60 fps is 16667 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkReachability.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/GameController.h"
#include "game/levelflow/ActionTimeController.h"
#include "game/levelflow/Bullet.h"
#include "game/levelflow/IngredientManager.h"
#include "game/levelflow/LevelManager.h"
#include "game/player/PlayerController.h"
#include "game/scene/GameScene.h"
#include "game/scene/ServicesScene.h"
#include "game/ui/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kMaxFrames = 60 * 60 * 4;

enum Phase { Run, Action, SlowMotion, kPhases };

struct Sample {
    double us;
    double cpuUs;  // the main thread's own time: what a frame costs on a machine that others share
    Phase phase;
    bool flight;
};

double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

bool BulletInFlight() {
    for (const engine::Weak<Bullet>& b : IngredientManager::instance->bullets)
        if (b && b->IsActive()) return true;
    return false;
}

// A headless game, as the app's --headless run builds it, with its own data folder and no network.
class Game {
public:
    explicit Game(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath(folder);
        engine::Random::InitState(7);
        engine::NetworkReachability::SetForTests(false);
        servicesEndpointsOverride = LoopbackServicesEndpoints();
        engine_ = std::make_unique<engine::Engine>();
        physics_ = std::make_unique<engine::PhysicsWorld>();
        engine_->AddSystem(physics_.get());
        engine::RenderSystem::Settings s;
        s.backend = engine::RenderSystem::Backend::Null;
        s.width = 540;
        s.height = 960;
        render_ = std::make_unique<engine::RenderSystem>(s);
        engine_->AddSystem(render_.get());
        BuildGameScene(engine_->scene(), GameSceneOptions{KORVANE_DATA_DIR});
    }
    ~Game() {
        engine_->scene().Clear();
        render_.reset();
        physics_.reset();
        engine_.reset();
        engine::PlayerPrefs::Close();
    }

    void Frame() { engine_->Frame(kFrame); }

    // Boots, builds the level and starts it as the home screen's play button does, with the bot playing.
    bool Start(int level) {
        for (int i = 0; i < 600; ++i) {
            Frame();
            const GameController* game = GameController::instance.get();
            const LevelManager* levels = LevelManager::instance.get();
            const UIManager* ui = UIManager::instance.get();
            if (game && levels && ui && levels->startCount > 0 && ui->startCount > 0 && !game->isBusy()) {
                if (!GameController::instance->CreateLevel_Korvane(level, true)) return false;
                UIManager::instance->OnHomePlayBtClk();
                engine_->scene().CreateGameObject("AutoPlayer")->AddComponent<AutoPlayer>();
                return true;
            }
        }
        return false;
    }

private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::RenderSystem> render_;
};

void BM_LevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvane-bench-level";
    std::vector<Sample> samples;
    samples.reserve(kMaxFrames * 4);
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>(folder);
        if (!game->Start(level)) {
            state.SkipWithError("the level could not be started");
            return;
        }
        state.ResumeTiming();
        for (int f = 0; f < kMaxFrames; ++f) {
            const double c0 = ThreadCpuUs();
            const auto t0 = std::chrono::steady_clock::now();
            game->Frame();
            const auto t1 = std::chrono::steady_clock::now();
            const double c1 = ThreadCpuUs();
            const ActionTimeController* clock = ActionTimeController::instance.get();
            const Phase phase = engine::Time::timeScale < 1 ? SlowMotion : clock && clock->isActing ? Action : Run;
            samples.push_back({std::chrono::duration<double, std::micro>(t1 - t0).count(), c1 - c0, phase, BulletInFlight()});
            const AutoPlayer* bot = AutoPlayer::instance.get();
            if (bot && bot->result != AutoPlayer::Result::Playing) {
                won = won && bot->result == AutoPlayer::Result::Won;
                break;
            }
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    if (!won) state.SkipWithError("the bot lost the level");
    if (samples.empty()) return;

    double sum[kPhases] = {}, flightSum = 0, all = 0;
    int count[kPhases] = {}, flightCount = 0;
    std::vector<double> times, cpu;
    times.reserve(samples.size());
    cpu.reserve(samples.size());
    for (const Sample& s : samples) {
        sum[s.phase] += s.us;
        ++count[s.phase];
        if (s.flight) {
            flightSum += s.us;
            ++flightCount;
        }
        all += s.us;
        times.push_back(s.us);
        cpu.push_back(s.cpuUs);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    auto mean = [](double total, int n) { return n ? total / n : 0.0; };
    state.counters["frames"] = static_cast<double>(samples.size()) / static_cast<double>(state.iterations());
    state.counters["mean_us"] = all / static_cast<double>(samples.size());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["cpu_median_us"] = cpu[cpu.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["max_us"] = times.back();
    state.counters["run_us"] = mean(sum[Run], count[Run]);
    state.counters["action_us"] = mean(sum[Action], count[Action]);
    state.counters["slowmo_us"] = mean(sum[SlowMotion], count[SlowMotion]);
    state.counters["flight_us"] = mean(flightSum, flightCount);
}

}  // namespace

// Levels 2 (two groups, the shop) and 5 (a later, busier level).
BENCHMARK(BM_LevelFrame)->Arg(2)->Arg(5)->Arg(11)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
