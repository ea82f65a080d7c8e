#pragma once
// `korvane --level N [--autoplay]`: once the game scene has booted, builds main-mode level N and
// starts it as the home screen's play button does; `korvane --challenge N` the same for challenge
// level N (its unlock rule is not asked). With a bot at the controls, the run ends on its verdict.
#include <optional>

namespace engine {
class Scene;
}

namespace app {

class LevelRun {
public:
    enum class Player {
        Human,    // whoever holds the mouse or the phone
        Bot,      // the autoplayer
        Passive,  // never fires: only taps the tutorial away and leaves the shop
    };

    // With a checkpoint index the level starts there, as a replay after a loss past it does.
    LevelRun(int levelIndex, Player player, int checkpointIndex = -1, bool challenge = false)
        : levelIndex_(levelIndex), player_(player), checkpointIndex_(checkpointIndex), challenge_(challenge) {}

    // Called after every frame. The exit code once the run is over - 0 a win, 1 a loss, 2 a level
    // that cannot be built or a game that does not boot - with one result line printed.
    std::optional<int> AfterFrame(engine::Scene& scene);

    // A level the bot has not finished after this much real time (slow motion and pauses included)
    // counts as lost.
    static constexpr float kMaxRealSeconds = 600;
    // A game scene that has not booted after this much real time never will.
    static constexpr float kMaxBootSeconds = 120;

private:
    std::optional<int> StartChallenge(engine::Scene& scene);
    std::optional<int> ChallengeVerdict();
    int levelIndex_;
    Player player_;
    int checkpointIndex_;
    bool challenge_;
    bool started_ = false;
    float startTime_ = 0, startRealTime_ = 0;
};

}  // namespace app
