#pragma once
// The loading screen of the first scene: a bar and a blinking "LOADING" caption while the game scene is
// loaded in steps; the switch comes after at least about 4 seconds, so the screen never just flashes.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneLoad.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class GameLoader : public engine::Component {
public:
    engine::Weak<engine::Text> loadingText;
    engine::Weak<engine::Image> loadingBar;
    std::array<std::string, 4> loadingstrs{"LOADING", "LOADING.", "LOADING..", "LOADING..."};
    engine::Weak<engine::GameObject> modelsLoader;
    std::vector<std::filesystem::path> skeletonDataAssets;

    // The game scene: its load steps and its build (set by whoever builds the loading scene).
    std::function<engine::SceneRecipe()> gameScene;
    // Developer switch (tests, tools): no minimum display time. The player always gets the wait.
    static inline bool skipMinimumWait = false;

    // The load under way, for tests and tools.
    const std::shared_ptr<engine::SceneLoadOperation>& operation() const { return op_; }

    void Start() override;

private:
    engine::Routine Captions();
    engine::Routine Loading();
    void SetBar(float amount);

    std::shared_ptr<engine::SceneLoadOperation> op_;
};
