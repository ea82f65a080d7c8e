#pragma once
// Owns every GameObject of the running game and delivers the lifecycle hooks.
#include <functional>
#include <memory>
#include <bit>
#include <cstdint>
#include <string>
#include <cstring>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FlagScan.h"
#include "engine/core/GameObject.h"

namespace engine {

// A recipe that builds a fresh tree under `parent` and returns its root ("prefab", a level, a panel).
using Prefab = std::function<GameObject*(Transform* parent)>;

class Scene {
public:
    explicit Scene(RoutineScheduler& routines);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Builds `prefab` under `parent`; Awake and OnEnable run once the whole tree exists.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    // Moves a tree built asleep (under an inactive parent, never woken) under `parent` as if it were
    // built there now: its components go behind all others in the frame's order and, once the tree is
    // active, wake in the order they were created.
    void Adopt(GameObject& root, Transform* parent);

    // Destroyed at the end of the frame, children with it.
    void Destroy(GameObject* obj);
    void Destroy(Component* c);
    // Destroys everything now (OnDisable, OnDestroy), newest first.
    void Clear();

    // While a build is open, Awake and OnEnable wait for its end (nesting allowed).
    void BeginBuild() { ++building_; }
    void EndBuild();

    // Hooks, in creation order, for active and enabled components.
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    template <class F>
    void ForEachLive(F&& f) {
        const size_t n = components_.size();
        for (size_t i = NextLive(0, n, kLive); i < n; i = NextLive(i + 1, n, kLive)) {
            Component* c = components_[i];
            if (c && c->live_) f(*c);
        }
    }
    void FlushDestroys();
    RoutineScheduler& routines() { return routines_; }

    size_t objectCount() const { return objects_.size(); }
    size_t componentCount() const { return components_.size(); }
    const std::vector<Transform*> roots() const;

private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c);
    void Wake(Component& c);             // Awake if needed, then OnEnable if enabled
    void Enable(Component& c);           // OnEnable once per activation
    void Disable(Component& c);          // OnDisable if live
    void MarkLive(const Component& c, bool live);
    void Unlist(const Component& c);  // its slot becomes a hole, compacted at the end of the flush
    void DestroyNow(GameObject* obj);
    void QueueStart(Component& c);
    // Bits of liveFlags_: live, and live with an Update / a LateUpdate of its own to call.
    static constexpr uint8_t kLive = 1, kUpdate = 2, kLateUpdate = 4;
    // The first index from i on with any of `mask` set, n if none. Reads the flags afresh on each
    // call: a hook may add components and so move the flags.
    size_t NextLive(size_t i, size_t n, uint8_t mask) const { return NextFlagged(liveFlags_.data(), i, n, mask); }
    template <bool Late>
    void RunHook();

    RoutineScheduler& routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null slots compacted on flush
    // live_ of each of components_ and whether it has hooks to call (kLive, kUpdate, kLateUpdate), side
    // by side: the update loops pass over the thousands of inactive or hook-less components (pools,
    // panels, level parts, sprites) a byte at a time instead of a pointer each.
    std::vector<uint8_t> liveFlags_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingWake_;
    // Destroyed objects (hooks run, unhooked, unlisted, handles null) whose memory is freed a piece
    // a frame, children before parents: a level's hundreds of destructors stay out of the swap frame.
    std::vector<std::unique_ptr<GameObject>> freeLater_;
    size_t freeNext_ = 0;
    void FreeSome(size_t count);
    std::vector<Weak<GameObject>> destroyQueue_;
    std::vector<Weak<Component>> componentDestroyQueue_;
    int building_ = 0;
    size_t firstHole_ = SIZE_MAX;  // lowest slot emptied since the last compaction
    bool startsDue_ = false;  // a start was queued or a queued component came live since the last pass
};

}  // namespace engine
