/*
 * Drives the game frame by frame: Frame turns the real time it is given into clock values, hands
 * over queued events, then runs the scene, routines, systems and any pending scene load in a fixed
 * order. PushEvent and LoadSceneAsync only store work that a later stage of Frame picks up. The
 * registered engine is a plain global pointer, set by the constructor and read through Get.
 */
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() : scene_(routines_) {
    g_engine = this;
    Time::Reset();
    Input::Reset();
    systems_.reserve(8);
    events_.reserve(32);
    delivering_.reserve(32);
}

// The global pointer is still set while the scene is cleared, so teardown code can still reach
// Engine::Get().
Engine::~Engine() {
    scene_.Clear();
    routines_.StopEverything();
    if (g_engine == this) g_engine = nullptr;
}

// Dereferences without a check, so an engine must exist; ask Exists() when that is uncertain.
Engine& Engine::Get() { return *g_engine; }
bool Engine::Exists() { return g_engine != nullptr; }

// Systems are called in the order they were added, and a second add is ignored. The list does not
// own them, so remove a system before destroying it.
void Engine::AddSystem(EngineSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void Engine::RemoveSystem(EngineSystem* s) { std::erase(systems_, s); }

void Engine::PushEvent(const PlatformEvent& e) { events_.push_back(e); }

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(SceneRecipe recipe) {
    load_ = std::make_shared<SceneLoadOperation>();
    load_->recipe_ = std::move(recipe);
    return load_;
}

// Called twice a frame: early to run at most one load step, and at the end of the frame to switch
// scenes once the steps are used up and activation is allowed.
void Engine::AdvanceLoad(bool endOfFrame) {
    if (!load_) return;
    SceneLoadOperation& op = *load_;
    if (!endOfFrame) {
        if (op.next_ < op.recipe_.loadSteps.size()) {
            auto& step = op.recipe_.loadSteps[op.next_++];
            if (step) step();
        }
        return;
    }
    if (op.next_ < op.recipe_.loadSteps.size() || !op.allowSceneActivation) return;
    // The switch: nothing of the old scene survives it.
    std::shared_ptr<SceneLoadOperation> keep = std::move(load_);
    // load_ is already empty here, so a load started by the build function is kept for later
    // frames.
    routines_.StopEverything();
    scene_.Clear();
    if (keep->recipe_.build) keep->recipe_.build(scene_);
    keep->done_ = true;
}

void Engine::DeliverEvents() {
    Input::BeginFrame();
    delivering_.clear();
    // After the swap, events pushed by a handler collect in events_ for the next frame and cannot
    // disturb this loop.
    delivering_.swap(events_);
    for (const PlatformEvent& e : delivering_) {
        switch (e.kind) {
            case PlatformEvent::Kind::Quit:
                quitRequested_ = true;
                break;
            case PlatformEvent::Kind::Focus:
                if (hasFocus_ == e.flag) break;
                hasFocus_ = e.flag;
                scene_.ForEachLive([&](Component& c) { c.OnApplicationFocus(e.flag); });
                onFocusChanged.Invoke(e.flag);
                break;
            case PlatformEvent::Kind::Pause:
                scene_.ForEachLive([&](Component& c) { c.OnApplicationPause(e.flag); });
                break;
            case PlatformEvent::Kind::PointerDown: Input::Press(e.position); break;
            case PlatformEvent::Kind::PointerUp: Input::Release(e.position); break;
            case PlatformEvent::Kind::PointerMove: Input::Move(e.position); break;
            case PlatformEvent::Kind::KeyDown: Input::KeyPressed(e.key); break;
        }
    }
    if (quitRequested_ && !quitDelivered_) {
        quitDelivered_ = true;
        scene_.ForEachLive([](Component& c) { c.OnApplicationQuit(); });
    }
}

void Engine::Frame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    const float scale = std::max(0.f, Time::timeScale);
    // The cap applies after scaling: 0.5 s at scale 2 with a maximum of 0.1 gives 0.1 s of game
    // time, while the unscaled clocks advance 0.5 s.
    double gameDt = std::min(realSeconds * scale, static_cast<double>(std::max(0.f, Time::maximumDeltaTime)));
    Time::unscaledDeltaTime = static_cast<float>(realSeconds);
    Time::deltaTime = static_cast<float>(gameDt);
    Time::realtimeSinceStartup += realSeconds;
    Time::unscaledTimeAsDouble += realSeconds;
    Time::timeAsDouble += gameDt;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::time = static_cast<float>(Time::timeAsDouble);
    ++Time::frameCount;

    DeliverEvents();
    AdvanceLoad(false);

    scene_.RunStarts();
    scene_.RunUpdate();
    routines_.Resume(false, Time::frameCount);

    // Physics: whole steps of game time; none while paused or when the step is 0.
    fixedAccumulator_ += gameDt;
    const double step = Time::fixedDeltaTime;
    if (step > 0 && scale > 0) {
        int guard = 0;
        // The remainder carries over: 0.05 s with a step of 0.02 runs two steps and leaves 0.01.
        // The small tolerance keeps rounding error from delaying a step that is due.
        while (fixedAccumulator_ + 1e-9 >= step && guard++ < 1000) {
            fixedAccumulator_ -= step;
            for (EngineSystem* s : systems_) s->FixedStep(static_cast<float>(step));
        }
        if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    } else {
        fixedAccumulator_ = 0;
    }

    scene_.RunLateUpdate();
    for (EngineSystem* s : systems_) s->Draw();
    routines_.Resume(true, Time::frameCount);
    scene_.FlushDestroys();
    AdvanceLoad(true);
    for (EngineSystem* s : systems_) s->EndFrame();
}

}  // namespace engine
