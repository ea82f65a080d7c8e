#pragma once
// =====================================================================================
//  Korvane engine — the platform the game runs on. It knows nothing of Korvane.
//
//  core/      GameObject, Transform, Component (hooks), Scene, Prefab, Weak<T> handles,
//             Time, Routine (coroutines: NextFrame, WaitGameSeconds, WaitRealSeconds,
//             WaitEndOfFrame, WaitUntil), Event<void(...)>, SingleInstance<T>, Input,
//             SceneLoad (the next scene loaded in steps, switch held back), Log / LogCapture,
//             Random, Format (.NET composite format strings), DateTime / TimeSpan (.NET ticks).
//  physics/   Physics.h: RigidBody2D, Box/Circle/Polygon/EdgeCollider2D, DistanceJoint2D,
//             Physics2D queries (Raycast, RaycastAll, OverlapCircleAll), layers, contact dispatch.
//  platform/  PlayerPrefs (preference store), Application (data folder, version, quit, URLs),
//             Screen (sleep timeout), Files (atomic replace, set aside), Nrbf (MS-NRBF codec).
//  render/    Render.h: RenderSystem (window / null), Camera, SpriteRenderer, LineRenderer,
//             TrailRenderer, ParticleSystem, vector shapes, text with markup, DebugDraw.
//  anim/      skeletons: SkeletonData, Skeleton, AnimationState (two tracks), AimBone,
//             SkeletonAnimation (a Renderer).
//  audio/     Audio.h: AudioSystem (SDL / null / WAV dump), AudioMixer (groups in dB, reverb),
//             AudioSource, AudioListener, AudioClip.
//  ui/        UI.h: Canvas, RectTransform, Image, Text, Button, Slider, Toggle, CanvasGroup,
//             ScrollRect, layout groups, UIAnimator, EventSystem (pointer routing).
//  net/       TcpPing (reachability probe), HttpGet (libcurl on a worker thread), NetworkReachability.
//  services/  stand-ins for the outside SDKs (to come).
//
//  One frame (Engine::Frame), in this order:
//    1. platform events: quit, focus gained or lost, pause, back key, pointer
//    2. the next step of a scene being loaded (SceneLoad.h)
//       Start of components that have not started, then Update of every live component
//    3. routines waiting for a frame, seconds or a condition
//    4. fixed steps: physics in steps of Time::fixedDeltaTime of game time, contacts after each
//    5. LateUpdate
//    6. drawing
//    7. routines waiting for the end of the frame
//    8. deferred destroys (and, when a scene load is allowed to activate, the switch of scene)
//  The clock is injected: the window build passes the real frame time, the headless build and
//  tests a fixed one, so a run repeats exactly.
// =====================================================================================
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/Time.h"

namespace engine {

// A service the frame calls into (physics, drawing, audio). Registered by whoever creates it.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void Draw() {}
    virtual void EndFrame() {}
};

struct PlatformEvent {
    enum class Kind { Quit, Focus, Pause, PointerDown, PointerUp, PointerMove, KeyDown };
    Kind kind;
    bool flag = false;      // Focus: gained; Pause: paused
    Vector2 position{};     // pointer events, screen pixels, origin bottom left
    Key key = Key::Unknown;

    static PlatformEvent Quit() { return {Kind::Quit}; }
    static PlatformEvent Focus(bool gained) { return {Kind::Focus, gained}; }
    static PlatformEvent Pause(bool paused) { return {Kind::Pause, paused}; }
    static PlatformEvent Down(Vector2 p) { return {Kind::PointerDown, false, p}; }
    static PlatformEvent Up(Vector2 p) { return {Kind::PointerUp, false, p}; }
    static PlatformEvent Move(Vector2 p) { return {Kind::PointerMove, false, p}; }
    static PlatformEvent KeyDown(Key k) { return {Kind::KeyDown, false, {}, k}; }
};

class Engine {
public:
    // One engine per process at a time; creating it resets the clocks and the input.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    Scene& scene() { return scene_; }
    RoutineScheduler& routines() { return routines_; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Delivered at the start of the next frame, in order.
    void PushEvent(const PlatformEvent& e);
    // Runs one frame that took `realSeconds` of real time.
    void Frame(double realSeconds);

    // Starts loading the next scene (see SceneLoad.h); a load already under way is replaced.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(SceneRecipe recipe);

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool hasFocus() const { return hasFocus_; }

    // Raised after the platform events of a frame changed focus (true = gained).
    Event<void(bool)> onFocusChanged;

private:
    void DeliverEvents();
    void AdvanceLoad(bool endOfFrame);

    RoutineScheduler routines_;
    Scene scene_;
    std::vector<EngineSystem*> systems_;
    std::vector<PlatformEvent> events_;
    std::vector<PlatformEvent> delivering_;
    std::shared_ptr<SceneLoadOperation> load_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    bool hasFocus_ = true;
};

// Shorthands on the running engine.
inline GameObject* CreateGameObject(std::string name, Transform* parent = nullptr) {
    return Engine::Get().scene().CreateGameObject(std::move(name), parent);
}
inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    return Engine::Get().scene().Instantiate(prefab, parent);
}
inline void Destroy(GameObject* obj) { Engine::Get().scene().Destroy(obj); }
inline void Destroy(Component* c) { Engine::Get().scene().Destroy(c); }

}  // namespace engine
