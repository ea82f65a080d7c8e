/*
 * Finds the level's named children, then starts and lists the active enemies and hostages below
 * them. The counting and victory queries read only these lists, so OnCreate has to run before
 * them.
 */
#include "game/challenge/LevelMap.h"

#include "engine/core/Transform.h"
#include "game/challenge/EnemyController.h"
#include "game/challenge/HostageController.h"

namespace Ricolet {

void LevelMap::Resolve(engine::Weak<engine::GameObject>& ref, const char* childName) {
    // A reference that is already set wins over the search by name.
    if (ref) return;
    if (engine::Transform* child = transform().Find(childName)) ref = &child->gameObject();
}

void LevelMap::OnCreate() {
    Resolve(playerPos, "PlayerPos");
    Resolve(enemysParent, "EnemysParent");
    Resolve(hostagesParent, "HostagesParent");
    // Emptied first, so that a second OnCreate does not list the same figures twice.
    enemyControllers.clear();
    hostageControllers.clear();
    if (engine::GameObject* parent = enemysParent.get())
        for (engine::Transform* child : parent->transform().children())
            if (auto* enemy = child->gameObject().GetComponent<EnemyController>();
                enemy && child->gameObject().activeSelf()) {
                enemy->OnStart();
                enemyControllers.emplace_back(enemy);
            }
    if (engine::GameObject* parent = hostagesParent.get())
        for (engine::Transform* child : parent->transform().children())
            if (auto* hostage = child->gameObject().GetComponent<HostageController>();
                hostage && child->gameObject().activeSelf()) {
                hostage->OnStart();
                hostageControllers.emplace_back(hostage);
            }
}

engine::Vector3 LevelMap::GetPlayerPos() const {
    const engine::GameObject* p = playerPos.get();
    // Without a marker the hero stands at the level's own origin.
    return p ? p->transform().position() : transform().position();
}

bool LevelMap::WasKillAllEnemys() const {
    // An empty reference counts as killed, and a level without enemies gives true at once.
    for (const engine::Weak<EnemyController>& e : enemyControllers)
        if (e && e->isAlive) return false;
    return true;
}

}  // namespace Ricolet
