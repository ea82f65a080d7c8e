#pragma once
// The challenge hero's aim: the arms follow the finger, he faces the side it is on, and a short
// straight line comes out of the gun. Within `distanceAimCenter` of the shoulder nothing moves.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class PlayerAnimController;
namespace engine {
class LineRenderer;
}

namespace Ricolet {

class PlayerAimController : public engine::Component {
public:
    engine::Weak<::PlayerAnimController> playerAnimController;
    engine::Weak<engine::GameObject> aimTrans;        // the shoulder
    engine::Weak<engine::GameObject> crosshairTrans;  // the target the arms follow
    engine::Weak<engine::LineRenderer> aimLineRenderer;
    engine::Weak<engine::GameObject> gunTip;
    float distanceAimCenter = 0.5f;
    float linelength = 3;

    void OnStart();
    void Aiming(engine::Vector3 point);
    void StopAim();
    void StopDrawAimLine();
};

}  // namespace Ricolet
