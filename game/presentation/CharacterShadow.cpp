#include "game/presentation/CharacterShadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

void CharacterShadow::Update() {
    if (shadowTrans == nullptr) return;
    const engine::Transform& character = trans != nullptr ? *trans : transform();
    const engine::Vector3 at = character.position();
    const engine::Vector2 origin{at.x, at.y};
    const engine::Vector3 scale = shadowTrans->localScale();
    // Cast from a hair behind the character: a ray starting on the ground's surface would miss it,
    // and a hero standing on the ground would lose the shadow.
    const engine::Vector2 back{dir.x * kStartBack, dir.y * kStartBack};
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(origin - back, dir, kRayLength + kStartBack, groundMask);
    if (!hit || maxDistance <= 0) {
        shadowTrans->SetLocalScale({0, 0, scale.z});
        return;
    }
    shadowTrans->SetPosition({hit.point.x, hit.point.y, 0});
    // Squared distance on purpose: the shadow fades faster the higher the character goes.
    const float s = (origin - hit.point).sqrMagnitude();
    const float f = (maxDistance - std::min(s, maxDistance)) / maxDistance;
    shadowTrans->SetLocalScale({f, f, scale.z});
}
