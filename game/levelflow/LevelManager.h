#pragma once
// Minimal until the main-mode level flow lands: only what the game core calls.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"

class LevelManager : public engine::Component, public engine::SingleInstance<LevelManager> {
public:
    engine::Weak<engine::GameObject> levelsParent;  // its children are the levels, in level order
    int minRandomLevelMapsIndex = 30;
    std::vector<engine::Weak<engine::GameObject>> levels;
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart();
    bool IsLevelable(int levelIndex) const { return levelIndex >= 0 && levelIndex < static_cast<int>(levels.size()); }
    // Answers before the start too: the save repair asks first.
    int GetLevelCount() const;
};
