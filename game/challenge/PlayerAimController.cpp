/*
 * Turns a world point into the hero's aim: the crosshair moves there, the figure turns to that
 * side, and the line is redrawn from the gun. OnStart has to fetch the animation controller first,
 * or no turning takes place.
 */
#include "game/challenge/PlayerAimController.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "game/player/PlayerAnimController.h"

namespace Ricolet {

void PlayerAimController::OnStart() {
    playerAnimController = GetComponent<::PlayerAnimController>();
    StopDrawAimLine();
}

void PlayerAimController::StopDrawAimLine() {
    if (engine::LineRenderer* line = aimLineRenderer.get()) line->SetPositionCount(0);
}

void PlayerAimController::Aiming(engine::Vector3 point) {
    engine::GameObject* centre = aimTrans.get();
    if (!centre) return;
    const engine::Vector3 c = centre->transform().position();
    const engine::Vector2 d{point.x - c.x, point.y - c.y};
    // Squares are compared to spare a root: a radius of 0.5 means a limit of 0.25. The line is
    // hidden, while crosshair and facing stay as they were.
    if (d.sqrMagnitude() <= distanceAimCenter * distanceAimCenter) {
        StopDrawAimLine();
        return;
    }
    engine::GameObject* tip = gunTip.get();
    const engine::Vector3 from = tip ? tip->transform().position() : c;
    if (engine::GameObject* crosshair = crosshairTrans.get()) crosshair->transform().SetPosition(point);
    ::PlayerAnimController* anim = playerAnimController.get();
    // Turned before the direction is worked out, because isFlip is read just below.
    if (anim) anim->FlipAnim(d.x < 0);
    engine::Vector2 dir = tip ? tip->transform().right() : d.normalized();
    if (anim && anim->isFlip) dir = dir * -1.f;
    const engine::Vector2 end = engine::Vector2{from.x, from.y} + dir * linelength;
    if (engine::LineRenderer* line = aimLineRenderer.get()) {
        const std::array<engine::Vector3, 2> points = {from, engine::Vector3{end.x, end.y, 0}};
        line->SetPositions(points);
    }
}

void PlayerAimController::StopAim() {
    StopDrawAimLine();
    if (engine::GameObject* centre = aimTrans.get(); centre && crosshairTrans) {
        const engine::Vector3 c = centre->transform().position();
        // The crosshair rests to the right of the shoulder, matching the unflipped figure set
        // below.
        crosshairTrans->transform().SetPosition({c.x + distanceAimCenter, c.y, c.z});
    }
    if (::PlayerAnimController* anim = playerAnimController.get()) anim->FlipAnim(false);
}

}  // namespace Ricolet
