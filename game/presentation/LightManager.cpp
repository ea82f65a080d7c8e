/*
 * Collects the lamps among the direct children, emptying the list first so a repeated start adds
 * no duplicates.
 */
#include "game/presentation/LightManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void LightManager::OnStart() {
    ++startCount;
    lights.clear();
    for (engine::Transform* child : transform().children())
        if (LightFx* light = child->gameObject().GetComponent<LightFx>()) lights.push_back(light);
}
