#pragma once
// The chapter strip of the home screen: a point per level of the chapter, boss levels marked.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
struct Sprite;
}  // namespace engine

class ProgressHome : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> normalLevel, bossLevel, passBossLevel, nextBossLevel;
    std::vector<engine::Weak<engine::GameObject>> pointList;  // child 0 picture, child 1 boss badge
    engine::Color passColor, currentColor, newColor;
    int currentLevel = -1;
    int totalLvsPerChap = 10;
    int currentChapter = 0;
    int currentLevelPosIndex = 0;
    engine::Weak<engine::Image> currentChapImg, nextChapImg;
    std::vector<std::shared_ptr<const engine::Sprite>> chapPreviews;
    std::shared_ptr<const engine::Sprite> randomPreview;

    void Setup();
};
