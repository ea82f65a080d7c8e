#include "app/HomeAutoplay.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/levelflow/GameplayController.h"

namespace app {

void HomeAutoplay::AfterFrame(engine::Scene& scene) {
    const GameplayController* flow = GameplayController::instance.get();
    if (!flow) return;
    AutoPlayer* bot = AutoPlayer::instance.get();
    if (!bot) {
        // A fresh bot for every level once it is under way.
        if (flow->isPlaying && !flow->isCompleting) {
            scene.CreateGameObject("AutoPlayer")->AddComponent<AutoPlayer>();
            reported_ = false;
            startTime_ = engine::Time::time;
        }
        return;
    }
    if (bot->result != AutoPlayer::Result::Playing && !reported_) {
        reported_ = true;
        std::printf("Autoplay: %s after %.1f s of game time, %d taps\n",
                    bot->result == AutoPlayer::Result::Won ? "win" : "loss",
                    static_cast<double>(engine::Time::time - startTime_), bot->taps);
        std::fflush(stdout);
    }
    // The level is over and gone: the next one gets its own bot.
    if (reported_ && !flow->isPlaying) scene.Destroy(&bot->gameObject());
}

}  // namespace app
