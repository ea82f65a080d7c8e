#pragma once
// Owns every GameObject of the running game and delivers the lifecycle hooks.
#include <functional>
#include <memory>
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
        for (size_t i = NextLive(0, n); i < n; i = NextLive(i + 1, n)) {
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
    void DestroyNow(GameObject* obj);
    void QueueStart(Component& c);
    // The first index from i on whose live flag is set, n if none. Reads the flags afresh on each
    // call: a hook may add components and so move the flags.
    size_t NextLive(size_t i, size_t n) const { return NextFlagged(liveFlags_.data(), i, n); }

    RoutineScheduler& routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null slots compacted on flush
    // live_ of each of components_, side by side: the update loops pass over the thousands of
    // inactive components (pools, panels, level parts) a byte at a time instead of a pointer each.
    std::vector<uint8_t> liveFlags_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingWake_;
    std::vector<Weak<GameObject>> destroyQueue_;
    std::vector<Weak<Component>> componentDestroyQueue_;
    int building_ = 0;
    bool componentsDirty_ = false;
    bool startsDue_ = false;  // a start was queued or a queued component came live since the last pass
};

}  // namespace engine
