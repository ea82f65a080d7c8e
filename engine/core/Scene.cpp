#include "engine/core/Scene.h"

#include <algorithm>


namespace engine {

Scene::Scene(RoutineScheduler& routines) : routines_(routines) {
    components_.reserve(1024);
    liveFlags_.reserve(1024);
    pendingStart_.reserve(256);
    destroyQueue_.reserve(64);
}

Scene::~Scene() { Clear(); }

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    if (parent) {
        raw->transform_.SetParent(parent, false);
    }
    return raw;
}

GameObject* Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) return nullptr;
    BeginBuild();
    GameObject* root = prefab(parent);
    EndBuild();
    return root;
}

void Scene::EndBuild() {
    if (building_ == 0 || --building_ > 0) return;
    // Wake in order; a wake may add components, which wake at once now that the build is closed.
    std::vector<Component*> wake;
    wake.swap(pendingWake_);
    for (Component* c : wake)
        if (!c->destroying_ && c->gameObject().activeInHierarchy()) Wake(*c);
}

void Scene::Register(Component* c) {
    c->sceneIndex_ = components_.size();
    components_.push_back(c);
    liveFlags_.push_back(0);
    if (building_ > 0) {
        pendingWake_.push_back(c);
        return;
    }
    if (c->gameObject().activeInHierarchy()) Wake(*c);
}

void Scene::Wake(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && c.gameObject().activeInHierarchy() && !c.destroying_) Enable(c);
}

void Scene::MarkLive(const Component& c, bool live) {
    if (c.sceneIndex_ >= components_.size() || components_[c.sceneIndex_] != &c) return;
    liveFlags_[c.sceneIndex_] =
        live ? static_cast<uint8_t>(kLive | (c.noUpdate_ ? 0 : kUpdate) | (c.noLateUpdate_ ? 0 : kLateUpdate)) : 0;
}

void Scene::Enable(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    MarkLive(c, true);
    c.OnEnable();
    if (!c.started_) {
        QueueStart(c);
        startsDue_ = true;
    }
}

void Scene::Disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    MarkLive(c, false);
    c.OnDisable();
}

void Scene::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

void Scene::RunStarts() {
    // Components that were queued and went inactive before their start wait in the queue; they need a
    // look only once something was queued or came live again.
    if (!startsDue_ || pendingStart_.empty()) return;
    startsDue_ = false;
    const size_t n = pendingStart_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i];
        if (c->destroying_ || !c->live_ || c->started_) continue;  // not live: starts when enabled again
        c->started_ = true;
        c->Start();
    }
    std::erase_if(pendingStart_, [](Component* c) {
        bool done = c->destroying_ || c->started_;
        if (done) c->startQueued_ = false;
        return done;
    });
}

template <bool Late>
void Scene::RunHook() {
    constexpr uint8_t bit = Late ? kLateUpdate : kUpdate;
    const size_t n = components_.size();
    for (size_t i = NextLive(0, n, bit); i < n; i = NextLive(i + 1, n, bit)) {
        Component* c = components_[i];
        if (!c || !c->live_ || !c->started_) continue;
        bool& none = Late ? c->noLateUpdate_ : c->noUpdate_;
        if (!none) {
            if constexpr (Late) c->LateUpdate();
            else c->Update();
        }
        // Component's own hook says the class has none: pass it by from now on. A hook may have
        // destroyed the component or cleared the scene, so look at the slot before at the component.
        if (i < components_.size() && components_[i] == c && none) liveFlags_[i] &= static_cast<uint8_t>(~bit);
    }
}

void Scene::RunUpdate() { RunHook<false>(); }

void Scene::RunLateUpdate() { RunHook<true>(); }

void Scene::Destroy(GameObject* obj) {
    if (!obj || obj->destroyQueued_) return;
    obj->destroyQueued_ = true;
    destroyQueue_.push_back(obj);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    componentDestroyQueue_.push_back(c);
}

void Scene::FlushDestroys() {
    // Destroying may queue more (OnDestroy destroying others): loop until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Weak<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& w : comps) {
            Component* c = w.get();
            if (!c || c->destroying_) continue;
            c->destroying_ = true;
            GameObject& owner = c->gameObject();
            routines_.StopAll(c);
            Disable(*c);
            if (c->awoken_) c->OnDestroy();
            if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c) {
                components_[c->sceneIndex_] = nullptr;
                liveFlags_[c->sceneIndex_] = 0;
            }
            componentsDirty_ = true;
            std::erase(pendingStart_, c);
            std::erase(pendingWake_, c);
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
        }
        std::vector<Weak<GameObject>> objs;
        objs.swap(destroyQueue_);
        for (auto& w : objs)
            if (GameObject* o = w.get()) DestroyNow(o);
    }
    if (componentsDirty_) {
        size_t kept = 0;
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (!c) continue;
            c->sceneIndex_ = kept;
            components_[kept] = c;
            liveFlags_[kept] = liveFlags_[i];
            ++kept;
        }
        components_.resize(kept);
        liveFlags_.resize(kept);
        componentsDirty_ = false;
    }
}

void Scene::DestroyNow(GameObject* root) {
    // Gather the subtree, parents before children.
    std::vector<GameObject*> tree;
    tree.push_back(root);
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform_.children()) tree.push_back(&c->gameObject());
    for (GameObject* o : tree) {
        o->destroyQueued_ = true;
        for (auto& c : o->components_) {
            c->destroying_ = true;
            routines_.StopAll(c.get());
        }
    }
    for (GameObject* o : tree)
        for (auto& c : o->components_) Disable(*c);
    for (GameObject* o : tree)
        for (auto& c : o->components_)
            if (c->awoken_) c->OnDestroy();
    // Unhook from the tree, then free children first.
    root->transform_.SetParent(nullptr, false);
    // Out of the lists in one pass each (a level leaves with hundreds of components): every
    // component still listed that is being destroyed belongs to this tree, as a lone component's
    // destruction unlists it at once.
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i] && components_[i]->destroying_) {
            components_[i] = nullptr;
            liveFlags_[i] = 0;
        }
    std::erase_if(pendingStart_, [](const Component* c) { return c->destroying_; });
    std::erase_if(pendingWake_, [](const Component* c) { return c->destroying_; });
    componentsDirty_ = true;
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
        size_t idx = o->sceneIndex_;
        if (idx < objects_.size() && objects_[idx].get() == o) {
            std::swap(objects_[idx], objects_.back());
            objects_[idx]->sceneIndex_ = idx;
            objects_.pop_back();
        }
    }
}

void Scene::Clear() {
    // Newest roots first, so late objects (which may use earlier ones) go before them.
    while (!objects_.empty()) {
        GameObject* last = nullptr;
        for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
            if (!(*it)->transform_.parent()) { last = it->get(); break; }
        if (!last) last = objects_.back().get();
        DestroyNow(last);
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    components_.clear();
    liveFlags_.clear();
    pendingStart_.clear();
    pendingWake_.clear();
}

const std::vector<Transform*> Scene::roots() const {
    std::vector<Transform*> r;
    for (auto& o : objects_)
        if (!o->transform_.parent()) r.push_back(&o->transform_);
    return r;
}

}  // namespace engine
