// The cost of the frames of a shipped main-mode level's whole life, as the headless game runs it: the
// real game scene (every part, the interface, the services), the level built from data/levels, the bot
// at the controls. A frame is the engine's whole frame: updates, routines, physics steps, the camera and
// the draw into the null renderer's draw list; a tap on a button is timed with the frame it lands in.
//
// One iteration boots a fresh scene (not timed: the loading screen covers it) and lives one level:
//   home     the return home builds the level behind the home screen, a second of the home screen
//   play     the tap on play and every frame to the verdict, at 60 frames per second
//   end      the end-of-level wait and its panel: the count-ups, the skin bar
//   next     the tap on the panel's button, the level cleared and the next one built, a second of home
// Counters (microseconds):
//   median_us / cpu_median_us   frames of play, wall-clock and the main thread's own CPU time
//   budget_ratio                the play median against the 16667 us a frame has at 60 fps
//   run_us / action_us / slowmo_us / flight_us   play frames by what is on screen (the hero runs; a group
//                                is awake; slow motion; a bullet in flight)
//   p99_us / mean_us            play frames
//   home_max_us, play_max_us, end_max_us, next_max_us, life_max_us   the slowest frame of each stage and
//                                of the whole life (the bar is 2000 us here); *_cpu_max_us the same by
//                                the main thread's CPU time, which others' load on the machine leaves alone
// The level played by default is the busiest shipped one (kBusiestLevel); `--all-levels` plays every
// shipped level once, which is how it was picked.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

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
#include "game/core/GameDataManager.h"
#include "game/core/GameData.h"
#include "game/ui/UILoseGamePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UIPanelAbstract.h"
#include "game/ui/UIWinGamePanel.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kBudgetUs = 1e6 / 60;
constexpr int kMaxFrames = 60 * 60 * 4;
constexpr int kHomeFrames = 60;  // a second of the home screen
constexpr int kEndFrames = 60 * 6;  // the wait, the panel's count-ups and the skin bar
// The busiest shipped level: the most instructions per frame of play of all 60 (every level played once
// with --all-levels under callgrind, counting PlayFrame alone). Index 54, the 55th level, led with
// 1.26 M a frame; 50, 58, 55 and 11 were within 3 % of it, the first levels ~0.85 M. With today's
// levels and engine, 50 and 54 tie (1.114 M and 1.113 M), then 55 (1.101 M) and 58 (1.097 M).
constexpr int kBusiestLevel = 54;

enum Stage { Home, Play, End, Next, kStages };
enum Phase { Run, Action, SlowMotion, kPhases };

struct Sample {
    double us;
    double cpuUs;  // the main thread's own time: what a frame costs on a machine that others share
    Stage stage;
    Phase phase;
    bool flight;
};

double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Frames of play go through here and the others through OtherFrame, so that a profiler can count
// them apart (valgrind --tool=callgrind --toggle-collect='*PlayFrame*').
template <class Tap>
[[gnu::noipa]] void PlayFrame(engine::Engine& engine, Tap& tap) {
    tap();
    engine.Frame(kFrame);
}
template <class Tap>
[[gnu::noipa]] void OtherFrame(engine::Engine& engine, Tap& tap) {
    tap();
    engine.Frame(kFrame);
}

bool BulletInFlight() {
    const IngredientManager* pool = IngredientManager::instance.get();
    if (!pool) return false;
    for (const engine::Weak<Bullet>& b : pool->bullets)
        if (b && b->IsActive()) return true;
    return false;
}

// A headless game, as the app's --headless run builds it, with its own data folder and no network.
class Game {
public:
    Game(const std::filesystem::path& folder, std::vector<Sample>& samples) : samples_(samples) {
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

    // One frame, with what the player does in it (a tap) timed as its part.
    template <class Tap>
    void Frame(Stage stage, Tap&& tap) {
        const double c0 = ThreadCpuUs();
        const auto t0 = std::chrono::steady_clock::now();
        if (stage == Play) PlayFrame(*engine_, tap);
        else OtherFrame(*engine_, tap);
        const auto t1 = std::chrono::steady_clock::now();
        const double c1 = ThreadCpuUs();
        const ActionTimeController* clock = ActionTimeController::instance.get();
        const Phase phase = engine::Time::timeScale < 1 ? SlowMotion : clock && clock->isActing ? Action : Run;
        samples_.push_back({std::chrono::duration<double, std::micro>(t1 - t0).count(), c1 - c0, stage, phase,
                            stage == Play && BulletInFlight()});
    }
    void Frame(Stage stage) {
        Frame(stage, [] {});
    }

    // Until the managers have started, untimed; then the player is at `level` and comes home to it.
    bool Boot(int level) {
        for (int i = 0; i < 600; ++i) {
            engine_->Frame(kFrame);
            const GameController* game = GameController::instance.get();
            const LevelManager* levels = LevelManager::instance.get();
            UIManager* ui = UIManager::instance.get();
            if (game && levels && ui && levels->startCount > 0 && ui->startCount > 0 && !game->isBusy()) {
                if (!levels->IsLevelable(level)) return false;
                // Whatever the home screen opened by itself (the daily missions) is closed first.
                for (UIPanelAbstract* top = ui->TopPanel(); top && top != ui->homePanel.get(); top = ui->TopPanel()) {
                    top->DeactivePanel();
                    ui->RemovePanel(top);
                }
                GameDataManager::GetGameData()->levelIndex = level;
                return true;
            }
        }
        return false;
    }

    // The whole life; false when the bot lost it.
    bool Live() {
        UIManager& ui = *UIManager::instance;
        Frame(Home, [&] { ui.OnHomeBtClk_NoInterstitial(true, true); });
        for (int i = 1; i < kHomeFrames; ++i) Frame(Home);
        engine_->scene().CreateGameObject("AutoPlayer")->AddComponent<AutoPlayer>();
        Frame(Play, [&] { ui.OnHomePlayBtClk(); });
        const AutoPlayer* bot = AutoPlayer::instance.get();
        for (int f = 0; f < kMaxFrames && bot && bot->result == AutoPlayer::Result::Playing; ++f) Frame(Play);
        const bool won = bot && bot->result == AutoPlayer::Result::Won;
        for (int i = 0; i < kEndFrames; ++i) Frame(End);
        Frame(Next, [&] {
            if (won) {
                if (UIWinGamePanel* panel = UIWinGamePanel::instance.get()) panel->OnClick_NextLevelButton();
            } else if (UILoseGamePanel* panel = UILoseGamePanel::instance.get()) {
                panel->OnClick_HomeButton();
            }
        });
        for (int i = 1; i < kHomeFrames; ++i) Frame(Next);
        return won;
    }

private:
    std::vector<Sample>& samples_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::RenderSystem> render_;
};

double Percentile(std::vector<double>& v, int percent) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(percent) / 100)];
}

void BM_LevelLife(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                          ("korvane-bench-level-" + std::to_string(::getpid()));  // runs side by side keep apart
    std::vector<Sample> samples;
    samples.reserve((kMaxFrames + kEndFrames + 2 * kHomeFrames) * 4);
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>(folder, samples);
        if (!game->Boot(level)) {
            state.SkipWithError("the game did not boot or the level does not exist");
            return;
        }
        state.ResumeTiming();
        won = game->Live() && won;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    if (!won) state.SkipWithError("the bot lost the level");

    double phaseSum[kPhases] = {}, flightSum = 0, playSum = 0, stageMax[kStages] = {}, stageCpuMax[kStages] = {};
    int phaseCount[kPhases] = {}, flightCount = 0;
    std::vector<double> play, cpu;
    for (const Sample& s : samples) {
        stageMax[s.stage] = std::max(stageMax[s.stage], s.us);
        stageCpuMax[s.stage] = std::max(stageCpuMax[s.stage], s.cpuUs);
        if (s.stage != Play) continue;
        phaseSum[s.phase] += s.us;
        ++phaseCount[s.phase];
        if (s.flight) {
            flightSum += s.us;
            ++flightCount;
        }
        playSum += s.us;
        play.push_back(s.us);
        cpu.push_back(s.cpuUs);
    }
    if (play.empty()) return;
    auto mean = [](double total, int n) { return n ? total / n : 0.0; };
    const double median = Percentile(play, 50);
    state.counters["frames"] = static_cast<double>(play.size()) / static_cast<double>(state.iterations());
    state.counters["mean_us"] = playSum / static_cast<double>(play.size());
    state.counters["median_us"] = median;
    state.counters["cpu_median_us"] = Percentile(cpu, 50);
    state.counters["budget_ratio"] = median / kBudgetUs;
    state.counters["p99_us"] = Percentile(play, 99);
    state.counters["run_us"] = mean(phaseSum[Run], phaseCount[Run]);
    state.counters["action_us"] = mean(phaseSum[Action], phaseCount[Action]);
    state.counters["slowmo_us"] = mean(phaseSum[SlowMotion], phaseCount[SlowMotion]);
    state.counters["flight_us"] = mean(flightSum, flightCount);
    const char* names[kStages] = {"home", "play", "end", "next"};
    for (int i = 0; i < kStages; ++i) {
        state.counters[std::string(names[i]) + "_max_us"] = stageMax[i];
        state.counters[std::string(names[i]) + "_cpu_max_us"] = stageCpuMax[i];
    }
    state.counters["life_max_us"] = *std::max_element(stageMax, stageMax + kStages);
    state.counters["life_cpu_max_us"] = *std::max_element(stageCpuMax, stageCpuMax + kStages);
}

}  // namespace

int main(int argc, char** argv) {
    bool allLevels = false;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--all-levels") {
            allLevels = true;
            for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
            --argc;
            break;
        }
    auto* bench = benchmark::RegisterBenchmark("BM_LevelLife", BM_LevelLife)->Unit(benchmark::kMillisecond);
    if (allLevels) {
        const int count = static_cast<int>(std::distance(std::filesystem::directory_iterator(KORVANE_DATA_DIR "/levels"),
                                                         std::filesystem::directory_iterator{}));
        bench->DenseRange(0, count - 1)->Iterations(1);
    } else {
        bench->Arg(kBusiestLevel)->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
