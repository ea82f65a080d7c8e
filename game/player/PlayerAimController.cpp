/*
 * Sweeps the crosshair round the aim centre during an aim window and draws the aim line from the
 * gun tip. StartAim takes the window's record and sets the first angle; Update then advances the
 * angle by the record's speed. Both end in AimStep, which places the crosshair, casts a ray and
 * passes the hit to DrawLine to shape the line. The record is held by plain pointer, so it has to
 * stay alive until StopAim. The sweep has no end of its own here: it runs until it is stopped.
 */
#include "game/player/PlayerAimController.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/player/PlayerAnimController.h"
#include "game/player/PlayerController.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kDeg2Rad = 0.017453292f;

float Distance(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}
// Mirrors d at a surface with unit normal n: d (1, 0) on n (-1, 0) gives k = -2 and the result
// (-1, 0). A normal of another length would also change the length of the result.
Vector2 Reflect(Vector2 d, Vector2 n) {
    const float k = 2 * (d.x * n.x + d.y * n.y);
    return {d.x - k * n.x, d.y - k * n.y};
}
}  // namespace

void PlayerAimController::OnStart() {
    playerAnimController = GetComponent<PlayerAnimController>();
    if (engine::LineRenderer* line = aimLineRenderer.get()) line->SetPositionCount(0);
    angle = 0;
    isAiming = false;
    drawAimLine = true;
}

void PlayerAimController::Setup(engine::GameObject* tip) { gunTip = tip; }

void PlayerAimController::ResetAim() {
    angle = 0;
    engine::GameObject* centre = aimTrans.get();
    engine::GameObject* crosshair = crosshairTrans.get();
    if (!centre || !crosshair) return;
    // The side comes from the way the figure faces and not from the angle, which is 0 either way.
    // With a distance of 0.5 and a centre at x 2, the crosshair goes to 2.5, or to 1.5 when
    // flipped.
    const bool flip = playerAnimController && playerAnimController->isFlip;
    const Vector3 c = centre->transform().position();
    crosshair->transform().SetPosition({c.x + (flip ? -distanceAimCenter : distanceAimCenter), c.y, c.z});
}

void PlayerAimController::StartAim(const AimTime* entry) {
    if (!entry) return;
    const PlayerController* hero = PlayerController::instance.get();
    // Once all enemies in the action are killed, the window still sweeps but shows no line.
    drawAimLine = entry->drawAimLine && !(hero && hero->wasKillAllEnemiesInAction);
    aimTime = entry;
    // With useLastAngle the sweep carries on from where the previous one stopped.
    if (!entry->useLastAngle) angle = entry->startAngle * kDeg2Rad;
    isAiming = true;
    // Places the crosshair and line at once, so they do not show the old aim until the next
    // Update.
    AimStep();
}

void PlayerAimController::StopAim() {
    if (engine::LineRenderer* line = aimLineRenderer.get()) line->SetPositionCount(0);
    isAiming = false;
}

// Hides the line while the crosshair keeps sweeping; the next StartAim decides again whether to
// draw.
void PlayerAimController::StopDrawAimLine() {
    drawAimLine = false;
    if (engine::LineRenderer* line = aimLineRenderer.get()) line->SetPositionCount(0);
}

void PlayerAimController::Update() {
    if (!isAiming || !aimTime) return;
    // aimSpeed is in degrees per second: 90 over a 0.02 s frame adds 1.8 degrees, about 0.031
    // radians. Its sign sets the direction of the sweep.
    angle += aimTime->aimSpeed * engine::Time::deltaTime * kDeg2Rad;
    AimStep();
}

void PlayerAimController::AimStep() {
    if (engine::GameObject* centre = aimTrans.get(); centre && crosshairTrans) {
        const Vector3 c = centre->transform().position();
        crosshairTrans->transform().SetPosition({c.x + std::cos(angle) * distanceAimCenter,
                                                 c.y + std::sin(angle) * distanceAimCenter, c.z - distanceAimCenter});
    }
    if (!drawAimLine) return;
    engine::LineRenderer* line = aimLineRenderer.get();
    engine::GameObject* tip = gunTip.get();
    if (!line || !tip) return;

    const Vector3 s3 = tip->transform().position();
    const Vector2 s{s3.x, s3.y};
    Vector2 d = tip->transform().right();
    // On a flipped figure the gun holder's right axis points away from the barrel, so it is
    // reversed.
    if (playerAnimController && playerAnimController->isFlip) d = d * -1.f;

    // The line shows surfaces: trigger areas (action points, hit boxes, a tank's reach) do not stop it.
    const bool hitTriggers = engine::Physics2D::queriesHitTriggers;
    engine::Physics2D::queriesHitTriggers = false;
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(s, d, linelength, groundMask);
    DrawLine(*line, s3, hit, d);
    // Restored only after DrawLine, whose bounce ray needs triggers left out as well. The setting
    // is global, so leaving it changed would affect other queries.
    engine::Physics2D::queriesHitTriggers = hitTriggers;
}

void PlayerAimController::DrawLine(engine::LineRenderer& line, Vector3 s3, const engine::RaycastHit2D& hit, Vector2 d) {
    const Vector2 s{s3.x, s3.y};
    if (!hit) {
        const Vector2 end = s + d * linelength;
        const std::array<Vector3, 2> points = {s3, Vector3{end.x, end.y, 0}};
        line.SetPositions(points);
        return;
    }
    engine::GameObject& touched = hit.collider->gameObject();
    if (touched.CompareTag("Ground")) {
        const std::array<Vector3, 2> points = {s3, Vector3{hit.point.x, hit.point.y, 0}};
        line.SetPositions(points);
        return;
    }
    if (!touched.CompareTag("Metal")) return;  // the line stays as it was

    const Vector2 p = hit.point;
    // The bounce uses what is left of the line: a length of 3 with metal at 2 leaves 1.
    const float rest = linelength - Distance(s, p);
    if (rest <= 0) {
        const std::array<Vector3, 2> points = {s3, Vector3{p.x, p.y, 0}};
        line.SetPositions(points);
        return;
    }
    const Vector2 bounce = Reflect(d, hit.normal);
    Vector2 end = p + bounce * rest;
    for (const engine::RaycastHit2D& h : engine::Physics2D::RaycastAll(p, bounce, rest, groundMask)) {
        // The bounce starts on the metal's surface and may hit that same collider again, so it is
        // skipped. The first other collider in the results ends the line; with none, the full
        // remaining length is drawn.
        if (h.collider != hit.collider) {
            end = h.point;
            break;
        }
    }
    const std::array<Vector3, 3> points = {s3, Vector3{p.x, p.y, 0}, Vector3{end.x, end.y, 0}};
    line.SetPositions(points);
}
