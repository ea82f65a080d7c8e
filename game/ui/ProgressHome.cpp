/*
 * Turns the player's highest level index into a chapter and a position within it, then dresses one
 * point object per level of that chapter: colour by passed, current or new, sprite and badge by
 * boss or not, and a running animator for the current one. Points beyond the chapter's length are
 * switched off, so one list serves both chapter lengths. The two chapter pictures follow from the
 * same chapter number.
 */
#include "game/ui/ProgressHome.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAnimator.h"
#include "game/core/GameDataManager.h"
#include "game/levelflow/LevelManager.h"

namespace {
// Five chapters of 10 levels, then chapters of 15.
constexpr int kShortChapters = 5;
constexpr int kShortChapterLength = 10;
constexpr int kLongChapterLength = 15;
constexpr int kLongChaptersStart = kShortChapters * kShortChapterLength;

template <class T>
T* ChildComponent(engine::GameObject& point, int child) {
    // A point with too few children gives null, and Setup then leaves out that part.
    if (point.transform().childCount() <= child) return nullptr;
    return point.transform().GetChild(child)->gameObject().GetComponent<T>();
}
}  // namespace

void ProgressHome::Setup() {
    const GameData* data = GameDataManager::GetGameData();
    const int h = data ? data->highestLevelIndex : 0;
    currentLevel = h;
    if (h < kLongChaptersStart) {
        totalLvsPerChap = kShortChapterLength;
        currentChapter = h / kShortChapterLength;
        currentLevelPosIndex = h % kShortChapterLength;
    } else {
        totalLvsPerChap = kLongChapterLength;
        // Counting starts afresh after the short chapters: level index 67 gives 17 / 15 + 5 =
        // chapter 6 and 17 % 15 = position 2.
        currentChapter = (h - kLongChaptersStart) / kLongChapterLength + kShortChapters;
        currentLevelPosIndex = (h - kLongChaptersStart) % kLongChapterLength;
    }
    engine::Log::Info(engine::Format("ProgessHome: Current chapter: {0} - CurentLevel pos: {1}", currentChapter,
                                     currentLevelPosIndex));

    for (int i = 0; i < static_cast<int>(pointList.size()); ++i) {
        engine::GameObject* point = pointList[i];
        if (!point) continue;
        point->SetActive(i < totalLvsPerChap);
        if (i >= totalLvsPerChap) continue;

        engine::Image* picture = ChildComponent<engine::Image>(*point, 0);
        engine::UIAnimator* anim = ChildComponent<engine::UIAnimator>(*point, 0);
        engine::Image* badge = ChildComponent<engine::Image>(*point, 1);
        // Both are switched off first, since an earlier Setup may have left them on for a point
        // that is no longer the current one or a boss.
        if (badge) badge->gameObject().SetActive(false);
        if (anim) anim->SetEnabled(false);

        // The reverse of the split above: chapter 6, point 2 gives 1 * 15 + 50 + 2 = level index
        // 67.
        const int level = currentChapter < kShortChapters
                              ? currentChapter * kShortChapterLength + i
                              : (currentChapter - kShortChapters) * kLongChapterLength + kLongChaptersStart + i;
        if (picture) {
            picture->color = i < currentLevelPosIndex ? passColor : i == currentLevelPosIndex ? currentColor : newColor;
        }
        if (anim && i == currentLevelPosIndex) anim->SetEnabled(true);

        const bool isBoss = LevelManager::instance && LevelManager::instance->GetLevelMapBoss(level);
        if (picture) {
            picture->sprite = isBoss ? bossLevel : normalLevel;
            if (picture->sprite) picture->SetNativeSize();
        }
        if (isBoss && badge) {
            badge->gameObject().SetActive(true);
            badge->sprite = i < currentLevelPosIndex ? passBossLevel : nextBossLevel;
        }
    }

    // Chapters outside the list get randomPreview; on the last listed chapter this already applies
    // to the picture of the next one.
    auto preview = [this](int chapter) {
        return chapter >= 0 && chapter < static_cast<int>(chapPreviews.size()) ? chapPreviews[chapter] : randomPreview;
    };
    if (currentChapImg) currentChapImg->sprite = preview(currentChapter);
    if (nextChapImg) nextChapImg->sprite = preview(currentChapter + 1);
}
