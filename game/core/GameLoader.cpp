/*
 * Runs two routines side by side: one cycles the caption, while the other loads the game scene
 * with its activation held back, preloads the skeletons, switches the models on one per frame and
 * lets the scene in once the bar is full.
 */
#include "game/core/GameLoader.h"

#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

void GameLoader::Start() {
    if (GameObject* models = modelsLoader.get())
        for (Transform* child : models->transform().children()) child->gameObject().SetActive(false);
    StartRoutine(Captions());
    StartRoutine(Loading());
}

void GameLoader::SetBar(float amount) {
    if (Image* bar = loadingBar.get()) bar->SetFillAmount(amount);
}

Routine GameLoader::Captions() {
    for (size_t i = 0; isActiveAndEnabled(); i = (i + 1) % loadingstrs.size()) {
        if (Text* t = loadingText.get()) t->text = loadingstrs[i];
        co_await WaitGameSeconds(0.25f);
    }
}

Routine GameLoader::Loading() {
    co_await WaitEndOfFrame();
    op_ = Engine::Get().LoadSceneAsync(gameScene ? gameScene() : SceneRecipe{});
    op_->allowSceneActivation = false;
    float timer = 0;
    SetBar(0);
    while (op_->progress() < 0.9f) {
        SetBar(op_->progress() * 0.5f);
        timer += Time::deltaTime;
        co_await NextFrame();
    }
    for (const auto& path : skeletonDataAssets) SkeletonDataCache::Preload(path);
    // A load of 1.5 s leaves 2.5 s to wait; one of 4 s or more still gets 1 s, in which the bar
    // can finish its run.
    float remaining = 4.f - timer;
    if (remaining <= 0) remaining = 1.f;
    if (skipMinimumWait) remaining = 0;
    timer = 0;
    if (GameObject* models = modelsLoader.get()) {
        for (size_t i = 0; i < models->transform().children().size(); ++i) {
            models->transform().children()[i]->gameObject().SetActive(true);
            co_await WaitEndOfFrame();
        }
    }
    while (timer < remaining) {
        // The loading loop keeps the bar below 0.45 (progress under 0.9, halved), so it carries on
        // forward from there.
        SetBar(0.45f + 0.55f * timer / remaining);
        timer += Time::deltaTime;
        co_await NextFrame();
    }
    SetBar(1);
    co_await WaitEndOfFrame();
    op_->allowSceneActivation = true;
}
