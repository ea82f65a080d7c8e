#pragma once
// `korvane --print-screens`, for tools and tests that drive the window from outside (xdotool): each
// time a panel has been on top of the interface for a moment, prints
//   Screen <panel object name>
//   Button <path> <x> <y>     one line per live button of that panel (its path of object names below
//                             the panel) and its centre in window pixels from the top left
//   Screen end
#include <string>
#include <vector>

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace app {

class ScreenReport {
public:
    // Frames a panel must stay on top before it is reported: its opening animation is over by then.
    static constexpr int kSettleFrames = 45;

    void AfterFrame(engine::Scene& scene);

private:
    const void* top_ = nullptr;
    int frames_ = 0;
    bool printed_ = false;
    std::vector<engine::Button*> buttons_;
};

}  // namespace app
