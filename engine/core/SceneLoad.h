#pragma once
// Loading the next scene while the current one runs, with the switch held back until it is allowed
// (the loading screen shows its bar meanwhile).
//
//   auto op = Engine::Get().LoadSceneAsync({steps, build});
//   op->allowSceneActivation = false;   // ... later: true
//
// Each frame, before the Update pass, the engine runs the next load step (parsing data, warming
// caches). When the steps are done the progress stands at 0.9; once activation is allowed, at the
// end of that frame the current scene is destroyed and `build` makes the new one; then isDone.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Scene;

struct SceneRecipe {
    std::vector<std::function<void()>> loadSteps;
    std::function<void(Scene&)> build;
};

class SceneLoadOperation {
public:
    bool allowSceneActivation = true;
    // 0 .. 0.9 while loading, 0.9 while waiting for activation, 1 when done.
    float progress() const;
    bool isDone() const { return done_; }

private:
    friend class Engine;
    SceneRecipe recipe_;
    size_t next_ = 0;
    bool done_ = false;
};

}  // namespace engine
