/*
 * Runs an enemy's figure through the engine's animation state and keeps the look and facing that
 * go with it. OnStart finds the figure, dresses it, warms the entry pool, starts idle and
 * subscribes to completions, which go out by name through onAnimComplete. After that, poses come
 * either by AnimName, for reactions and deaths, or as AnimTime entries from the timeline. The
 * timeline entry is remembered in animTime, and FlipAnim consults it before turning the figure. A
 * missing figure or an unknown animation name makes a play call leave the current pose alone.
 */
#include "game/opponents/EnemyAnimController.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "game/core/GameDataManager.h"
#include "game/opponents/EnemyController.h"

namespace {
// Queued on both tracks, so the warm-up makes 2 x 4 = 8 entries.
constexpr int kPooledEntriesPerTrack = 4;

// The player's saved level number, 1-based.
int SavedLevel() {
    // The stored index is 0-based, hence the + 1; without a manager the level counts as 1.
    const GameDataManager* manager = GameDataManager::instance;
    return manager ? manager->data.levelIndex + 1 : 1;
}
}  // namespace

void EnemyAnimController::OnStart() {
    enemyController = GetComponent<EnemyController>();
    if (!anim) anim = GetComponentInChildren<engine::SkeletonAnimation>(true);
    engine::SkeletonAnimation* figure = anim.get();
    if (!figure) return;
    animTrans = &figure->gameObject();
    // The facing is read from the scale the figure was built with, so a figure placed mirrored
    // starts out as flipped.
    isFlip = figure->transform().localScale().x < 0;
    const EnemyController* enemy = enemyController.get();
    // A skin named by the level wins over both the boss's level skin and the random draw.
    if (!skin.empty()) WearSkin(skin);
    else if (enemy && enemy->isBoss) WearSkin(BossSkin(SavedLevel()));
    else WearSkin(enemyAnimSkins[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(enemyAnimSkins.size())))]);
    // Fill the figure's pool of track entries now, at the build, with as many as a death in slow motion
    // holds at once: a change of pose in play then takes pooled entries instead of allocating.
    if (Has(AnimNameText(AnimName::idle))) {
        engine::AnimationState& state = figure->state();
        for (int i = 0; i < kPooledEntriesPerTrack; ++i)
            for (int track = 0; track < 2; ++track) state.AddAnimation(track, AnimNameText(AnimName::idle), true);
        // Must come before the idle below, or the queued warm-up loops would still be on the
        // tracks.
        state.ClearTracks();
    }
    PlayAnim(AnimName::idle, 1, true);
    // Drops an earlier subscription first, so a second OnStart doesn't report completions twice.
    Unsubscribe();
    subscribed_ = figure;
    completeToken_ = figure->state().onComplete.Add(
        [this](engine::TrackEntry& entry) { onAnimComplete.Invoke(entry.animationName()); });
}

void EnemyAnimController::WearSkin(const std::string& name) {
    engine::SkeletonAnimation* figure = anim.get();
    if (!figure) return;
    figure->skeleton().SetSkin(name);
    // The slots are reset after the skin is set and the pose is updated last, so the new skin
    // shows at once.
    figure->skeleton().SetSlotsToSetupPose();
    figure->UpdatePose();
}

void EnemyAnimController::PlayAnim(AnimName animName, float timeScale, bool loop) {
    engine::SkeletonAnimation* figure = anim.get();
    const std::string_view name = AnimNameText(animName);
    if (!figure || !Has(name)) return;
    engine::AnimationState& state = figure->state();
    // Both tracks get the same animation, which also replaces shooting arms left on track 1; the
    // aim weight of 0 then stops the crosshair from bending the pose.
    state.ClearTrack(0);
    state.timeScale = timeScale;
    trackEntry = state.SetAnimation(0, name, loop);
    state.SetAnimation(1, name, loop);
    figure->aim.weight = 0;
}

void EnemyAnimController::PlayAnim(const AnimTime& entry) {
    animTime = entry;
    engine::SkeletonAnimation* figure = anim.get();
    if (!figure || !Has(entry.animName)) return;
    engine::AnimationState& state = figure->state();
    state.timeScale = entry.animTimeScale;
    trackEntry = state.SetAnimation(0, entry.animName, entry.loop);
    if (entry.shootAnim) {
        figure->aim.weight = 1;
        state.SetAnimation(1, AnimNameText(AnimName::shoot), entry.loop);
    } else {
        figure->aim.weight = 0;
    }
}

void EnemyAnimController::AddAnim(AnimName animName, float timeScale, bool loop) {
    engine::SkeletonAnimation* figure = anim.get();
    const std::string_view name = AnimNameText(animName);
    if (!figure || !Has(name)) return;
    engine::AnimationState& state = figure->state();
    // The time scale belongs to the whole state, so it also changes the speed of what is playing
    // now, not just of the queued animation.
    state.timeScale = timeScale;
    state.AddAnimation(0, name, loop, 0);
    state.AddAnimation(1, name, loop, 0);
}

void EnemyAnimController::FlipAnim(bool flip) {
    // An enemy turns towards its aim only while it shoots.
    if (!animTime || !animTime->shootAnim || flip == isFlip) return;
    if (engine::GameObject* t = animTrans.get()) {
        engine::Vector3 s = t->transform().localScale();
        // Negating the scale mirrors the figure and keeps its size; isFlip must change along with
        // it, as hit reactions and shots read the facing from there.
        s.x = -s.x;
        t->transform().SetLocalScale(s);
    }
    isFlip = flip;
}

void EnemyAnimController::Clear() {
    // With no timeline entry, FlipAnim does nothing until the next one is played.
    animTime.reset();
    if (engine::SkeletonAnimation* figure = anim.get()) figure->state().ClearTrack(0);
    PlayAnim(AnimName::idle, 1, true);
}

const std::string& EnemyAnimController::BossSkin(int level) {
    int k = 0;
    if (level <= 50) {
        // Integer division: levels 1 to 19 give 0, level 20 gives 1 and level 50 gives 4.
        k = std::max(0, level / 10 - 1);
    } else {
        // Past level 50 the skin changes every 7 and 8 levels in turn.
        k = 4;
        int bound = 50;
        do {
            // Level 51 stops at bound 57 with k = 5 (b06), level 58 at 65 with k = 6 (b07), level
            // 66 at 72 with k = 7 (b08). Level 81 reaches k = 9, which the modulo below wraps to
            // b01.
            bound += 7;
            ++k;
            if (bound < level) {
                bound += 8;
                ++k;
            }
        } while (bound < level);
    }
    return bossAnimSkins[static_cast<size_t>(k) % bossAnimSkins.size()];
}

float EnemyAnimController::crosshairWeight() const {
    const engine::SkeletonAnimation* figure = anim.get();
    return figure ? figure->aim.weight : 0;
}

void EnemyAnimController::OnDestroy() { Unsubscribe(); }

bool EnemyAnimController::Has(std::string_view name) const {
    const engine::SkeletonAnimation* figure = anim.get();
    return figure && figure->skeleton().data().FindAnimation(name) != nullptr;
}

void EnemyAnimController::Unsubscribe() {
    // Goes through the figure that was subscribed to, not anim, because the token belongs to that
    // figure's event and anim can be reassigned.
    if (engine::SkeletonAnimation* figure = subscribed_.get()) figure->state().onComplete.Remove(completeToken_);
    subscribed_ = nullptr;
}
