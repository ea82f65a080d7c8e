#pragma once
// `korvane --autoplay` without --level: the bot plays every main-mode level the player starts from the
// home screen, and the game goes on afterwards (the end panel stays for the player). Each verdict is
// printed as one line.
namespace engine {
class Scene;
}

namespace app {

class HomeAutoplay {
public:
    // Called after every frame.
    void AfterFrame(engine::Scene& scene);

private:
    bool reported_ = false;
    float startTime_ = 0;
};

}  // namespace app
