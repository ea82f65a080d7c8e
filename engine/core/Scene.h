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
    void DestroyNow(GameObject* obj);
    void QueueStart(Component& c);
    // Bits of liveFlags_: live, and live with an Update / a LateUpdate of its own to call.
    static constexpr uint8_t kLive = 1, kUpdate = 2, kLateUpdate = 4;
    // The first index from i on with any of `mask` set, n if none. Reads the flags afresh on each
    // call: a hook may add components and so move the flags.
    size_t NextLive(size_t i, size_t n, uint8_t mask) const {
        static_assert(std::endian::native == std::endian::little, "the first due flag is the lowest byte");
        const uint8_t* flags = liveFlags_.data();
        for (; i < n && (i & 7); ++i)
            if (flags[i] & mask) return i;
        // Most components are inactive or have no hook: look at 64, then 8, at once.
        const uint64_t wordMask = mask * 0x0101010101010101ull;
        while (i + 8 <= n) {
            if ((i & 63) == 0 && i + 64 <= n) {
                uint64_t w[8];
                std::memcpy(w, flags + i, sizeof w);
                if (!((w[0] | w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7]) & wordMask)) {
                    i += 64;
                    continue;
                }
            }
            uint64_t w;
            std::memcpy(&w, flags + i, sizeof w);
            if (const uint64_t due = w & wordMask) return i + std::countr_zero(due) / 8;
            i += 8;
        }
        for (; i < n; ++i)
            if (flags[i] & mask) return i;
        return n;
    }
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
    std::vector<Weak<GameObject>> destroyQueue_;
    std::vector<Weak<Component>> componentDestroyQueue_;
    int building_ = 0;
    bool componentsDirty_ = false;
    bool startsDue_ = false;  // a start was queued or a queued component came live since the last pass
};

}  // namespace engine
