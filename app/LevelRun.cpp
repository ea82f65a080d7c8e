#include "app/LevelRun.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/ChallengeAutoPlayer.h"
#include "game/challenge/LevelManager.h"
#include "game/core/WeaponPref.h"
#include "game/core/GameController.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelMap.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UIManager.h"

namespace app {

std::optional<int> LevelRun::AfterFrame(engine::Scene& scene) {
    if (!started_) {
        // The boot has run once the catalogue and the panels have started.
        GameController* game = GameController::instance.get();
        const LevelManager* levels = LevelManager::instance.get();
        UIManager* ui = UIManager::instance.get();
        if (!game || !levels || !ui || levels->startCount == 0 || ui->startCount == 0 || game->isBusy()) {
            if (engine::Time::unscaledTime < kMaxBootSeconds) return std::nullopt;
            std::printf("Level %d: the game did not boot within %.0f s\n", levelIndex_, static_cast<double>(kMaxBootSeconds));
            return 2;
        }
        // A bot left from an earlier run in this scene (its end panel still up) would hand over its
        // verdict: it goes first, and this run starts a frame later with a bot of its own.
        if (AutoPlayer* earlier = AutoPlayer::instance.get()) {
            scene.Destroy(&earlier->gameObject());
            return std::nullopt;
        }
        started_ = true;
        // Whatever the home screen opened by itself (the notice that random levels begin, the daily
        // missions) would sit over the play screen and take the taps: the run starts from the bare home
        // screen, as a player's tap on play does.
        for (UIPanelAbstract* top = ui->TopPanel(); top && top != ui->homePanel.get(); top = ui->TopPanel()) {
            top->DeactivePanel();
            ui->RemovePanel(top);
        }
        if (challenge_) return StartChallenge(scene);
        if (!levels->IsLevelable(levelIndex_)) {
            std::printf("Level %d does not exist: the catalogue holds levels 0 to %d\n", levelIndex_,
                        levels->GetLevelCount() - 1);
            return 2;
        }
        game->checkPointIndex = checkpointIndex_;
        if (!game->CreateLevel_Korvane(levelIndex_, checkpointIndex_ < 0)) {
            std::printf("Level %d could not be built\n", levelIndex_);
            return 2;
        }
        // A checkpoint the level does not have would quietly start it from the beginning.
        if (checkpointIndex_ >= 0) {
            const GameplayController* play = GameplayController::instance.get();
            const LevelMap* map = play ? play->GetLevelMap() : nullptr;
            const int count = map ? map->GetCheckPointTriggersCount() : 0;
            if (checkpointIndex_ >= count) {
                std::printf("Level %d has no checkpoint %d: it has %d\n", levelIndex_, checkpointIndex_, count);
                return 2;
            }
        }
        ui->OnHomePlayBtClk();
        if (player_ != Player::Human)
            scene.CreateGameObject("AutoPlayer")->AddComponent<AutoPlayer>()->shoots = player_ == Player::Bot;
        startTime_ = engine::Time::time;
        startRealTime_ = engine::Time::unscaledTime;
        return std::nullopt;
    }
    if (player_ == Player::Human) return std::nullopt;
    if (challenge_) return ChallengeVerdict();
    const AutoPlayer* bot = AutoPlayer::instance.get();
    const float seconds = engine::Time::time - startTime_;
    if (bot && bot->result != AutoPlayer::Result::Playing) {
        const bool won = bot->result == AutoPlayer::Result::Won;
        std::printf("Autoplay level %d: %s after %.1f s of game time, %d taps\n", levelIndex_, won ? "win" : "loss",
                    static_cast<double>(seconds), bot->taps);
        return won ? 0 : 1;
    }
    if (!bot || engine::Time::unscaledTime - startRealTime_ > kMaxRealSeconds) {
        std::printf("Autoplay level %d: loss, no end after %.0f s of real time\n", levelIndex_,
                    static_cast<double>(kMaxRealSeconds));
        return 1;
    }
    return std::nullopt;
}

std::optional<int> LevelRun::StartChallenge(engine::Scene& scene) {
    GameController* game = GameController::instance.get();
    const Ricolet::LevelManager* levels = Ricolet::LevelManager::instance.get();
    UIManager* ui = UIManager::instance.get();
    if (!levels || !levels->IsLevelable(levelIndex_)) {
        std::printf("Challenge level %d does not exist: the catalogue holds levels 0 to %d\n", levelIndex_,
                    levels ? levels->GetLevelCount() - 1 : -1);
        return 2;
    }
    // The bot proves a level with the weapon every player starts with.
    if (player_ != Player::Human) {
        WeaponPref::SetCurrentLevelWeapon(0);
        WeaponPref::SetCurrentWeapon(0);
    }
    if (!game->CreateLevel_Ricolet(levelIndex_)) {
        std::printf("Challenge level %d could not be built\n", levelIndex_);
        return 2;
    }
    ui->StartPlayFromHome_Ricolet();
    if (player_ != Player::Human)
        scene.CreateGameObject("ChallengeAutoPlayer")->AddComponent<ChallengeAutoPlayer>()->shoots =
            player_ == Player::Bot;
    startTime_ = engine::Time::time;
    startRealTime_ = engine::Time::unscaledTime;
    return std::nullopt;
}

std::optional<int> LevelRun::ChallengeVerdict() {
    const ChallengeAutoPlayer* bot = ChallengeAutoPlayer::instance.get();
    const float seconds = engine::Time::time - startTime_;
    if (bot && bot->result != ChallengeAutoPlayer::Result::Playing) {
        const bool won = bot->result == ChallengeAutoPlayer::Result::Won;
        std::printf("Autoplay challenge level %d: %s after %.1f s of game time, %d shots\n", levelIndex_,
                    won ? "win" : "loss", static_cast<double>(seconds), bot->shots);
        return won ? 0 : 1;
    }
    if (!bot || engine::Time::unscaledTime - startRealTime_ > kMaxRealSeconds) {
        std::printf("Autoplay challenge level %d: loss, no end after %.0f s of real time\n", levelIndex_,
                    static_cast<double>(kMaxRealSeconds));
        return 1;
    }
    return std::nullopt;
}

}  // namespace app
