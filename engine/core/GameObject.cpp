#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(true);
    NoteStructureChange();
}

void GameObject::OnParentChanged() {
    RefreshActive(true);
    NoteStructureChange();
}

void GameObject::RefreshActive(bool notify) {
    const Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (notify && !destroyQueued_) {
        // Index loops: a hook may add components to this object.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.destroying_) continue;
            if (now) {
                if (scene_.building_ > 0) scene_.pendingWake_.push_back(&c);
                else scene_.Wake(c);
            } else {
                scene_.routines().StopAll(&c);
                scene_.Disable(c);
            }
            // A hook may have flipped the object again; the newest state wins.
            if (activeInHierarchy_ != now) return;
        }
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->owner_.RefreshActive(notify);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    scene_.Register(raw);
    NoteStructureChange();
}

}  // namespace engine
