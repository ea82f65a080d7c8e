#pragma once
// The pool rules every effect kind shares: a pool is the list of effects under one parent object,
// built from whatever instances the scene put there; taking hands out the first effect that is not
// busy and makes one more from the template only when all are; pools never shrink, and clearing
// switches effects off without destroying any.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace EffectPool {

// Empties `pool` and fills it, in child order, with the effects of kind T under `parent`.
template <class T>
void Build(std::vector<engine::Weak<T>>& pool, const engine::Weak<engine::GameObject>& parent) {
    pool.clear();
    if (!parent) return;
    const auto& children = parent->transform().children();
    pool.reserve(children.size() * 2 + 4);
    for (engine::Transform* child : children) {
        if (T* effect = child->gameObject().GetComponent<T>()) {
            effect->OnCreate();
            pool.push_back(effect);
        }
    }
}

// The first free effect, or a new one made from `prefab` under `parent` (under `owner` without one).
// Null, with an error naming `kind`, when the template makes no effect of the kind.
template <class T>
T* Take(std::vector<engine::Weak<T>>& pool, const engine::Prefab& prefab, const engine::Weak<engine::GameObject>& parent,
        engine::GameObject& owner, std::string_view kind) {
    for (const engine::Weak<T>& effect : pool)
        if (effect && !effect->IsActive()) return effect.get();
    engine::GameObject* made =
        prefab ? owner.scene().Instantiate(prefab, parent ? &parent->transform() : &owner.transform()) : nullptr;
    T* effect = made ? made->GetComponent<T>() : nullptr;
    if (!effect) {
        engine::Log::Error("EffectPool: the template makes no " + std::string(kind));
        if (made) owner.scene().Destroy(made);
        return nullptr;
    }
    effect->OnCreate();
    pool.push_back(effect);
    return effect;
}

template <class T>
void DeactivateAll(const std::vector<engine::Weak<T>>& pool) {
    for (const engine::Weak<T>& effect : pool)
        if (effect) effect->Deactive();
}

}  // namespace EffectPool
