#include "game/presentation/CameraFollow.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using engine::Vector3;

void CameraFollow::Awake() {
    trans = &transform();
    ClaimInstance(engine::InstanceRule::DestroyNewcomer);
}

void CameraFollow::SetTarget(engine::Transform* target, float smoothing_) {
    targetTrans = target ? &target->gameObject() : nullptr;
    if (!target) return;
    smoothing = smoothing_;
    isFollowing = true;
}

void CameraFollow::Follow() {
    engine::Transform* t = target();
    isFollowing = t != nullptr;
    if (!t) return;
    trans->SetPosition(t->position() + offsetPos);
    velocity = {};  // a jump is a fresh start: the old glide must not carry on from it
}

void CameraFollow::Unfollowing() { isFollowing = false; }

void CameraFollow::SetCamPosToZero() {
    isFollowing = false;
    confine.reset();
    framedTrans.reset();
    framingLead = 0;
    trans->SetPosition({0, 0, trans->position().z});
}

engine::Vector3 CameraFollow::Confined(Vector3 p, float size, float aspect) const {
    if (!confine) return p;
    const float halfWidth = size * aspect + confineMargin;
    const float left = confine->x + halfWidth, right = confine->x + confine->width - halfWidth;
    // Narrower than the view: centred, bare at both ends alike.
    p.x = left <= right ? std::fmax(left, std::fmin(p.x, right)) : confine->x + confine->width / 2;
    p.y = std::fmax(p.y, confine->y + size + confineMargin);
    return p;
}

float CameraFollow::FramingLead(float followedX, float x, float dt) {
    float want = 0;
    const engine::Camera* cam = framedTrans ? engine::Camera::main() : nullptr;
    if (cam) {
        const float halfWidth = cam->size() * cam->aspect() - framingMargin;
        const float framedX = framedTrans->transform().position().x;
        // How far the view must move to show the framed one, and how far it may with the followed still in it.
        if (framedX > x + halfWidth) {
            const float need = framedX - (x + halfWidth), room = followedX + halfWidth - x;
            if (need <= room) want = need;
        } else if (framedX < x - halfWidth) {
            const float need = framedX - (x - halfWidth), room = followedX - halfWidth - x;
            if (need >= room) want = need;
        }
    }
    framingLead = engine::Mathf::Lerp(framingLead, want, speedOffset * dt);
    return framingLead;
}

void CameraFollow::LateUpdate() {
    Glide();
    // After the glide and after the zoom of this frame (Update): the size in use is known.
    if (const engine::Camera* cam = confine ? engine::Camera::main() : nullptr)
        trans->SetPosition(Confined(trans->position(), cam->size(), cam->aspect()));
}

void CameraFollow::Glide() {
    engine::Transform* t = target();
    if (!isFollowing || !t) return;
    const float dt = engine::Time::deltaTime;

    if (offsetPos.x != targetOffsetPosX) {
        offsetPos.x = engine::Mathf::Lerp(offsetPos.x, targetOffsetPosX, speedOffset * dt);
        if (std::fabs(offsetPos.x - targetOffsetPosX) < 0.01f) offsetPos.x = targetOffsetPosX;
    }

    const Vector3 here = trans->position();
    Vector3 d = t->position() + offsetPos;
    d.x += FramingLead(t->position().x, d.x, dt);
    float x = d.x;
    if (d.x > maxPos.x)
        x = maxPos.x;
    else if (d.x < minPos.x)
        x = engine::Mathf::Lerp(here.x, minPos.x, smoothingX * dt);
    // Written out rather than std::clamp: an authored band with min above max must not be undefined.
    const float y = std::fmax(minPos.y, std::fmin(d.y, maxPos.y));

    trans->SetPosition(engine::Vector3::SmoothDamp(here, {x, y, d.z}, velocity, smoothing * dt, dt));
}
