/*
 * Computes world poses lazily from local ones. Setters store a local value and mark the transform
 * and its subtree stale; the next read takes the pose from the parent, which brings itself up to
 * date first. Position, summed rotation and multiplied scale come in one step, the matrix's
 * turning part in a second one when the matrix is asked for. World setters convert the value into
 * the parent's space and store it as a local one.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Transform::Affine Transform::Affine::Inverse() const {
    float det = a * d - b * c;
    // A scale of 0 on either axis leaves nothing to invert; the identity comes back instead of
    // infinities.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.f / det;
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The offset has to pass through the inverted turn and scale: with scale 2 and tx 10, r.a is
    // 0.5 and r.tx is -5, so world x 14 maps to 0.5 * 14 - 5 = 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

void Transform::Refresh() const {
    // The products are the ones of parent matrix * local matrix, element by element.
    if (parent_) {
        const Affine& m = parent_->matrix();
        // Must come after matrix(), which has just refreshed the parent's world_.
        const World& p = parent_->world_;
        world_.matrix.tx = m.a * localPosition_.x + m.c * localPosition_.y + m.tx;
        world_.matrix.ty = m.b * localPosition_.x + m.d * localPosition_.y + m.ty;
        world_.rotation = p.rotation + localRotation_;
        world_.z = p.z + localPosition_.z;
        world_.scale = {p.scale.x * localScale_.x, p.scale.y * localScale_.y, p.scale.z * localScale_.z};
    } else {
        world_.matrix.tx = localPosition_.x;
        world_.matrix.ty = localPosition_.y;
        world_.rotation = localRotation_;
        world_.z = localPosition_.z;
        world_.scale = localScale_;
    }
    stale_ = false;
    // The offset is new, but a to d hold the old turn and scale until matrix() calls
    // RefreshLinear.
    linearStale_ = true;
}

void Transform::RefreshLinear() const {
    // Most rotations stay put from frame to frame: the sine and cosine are kept for the last angle seen.
    if (localRotation_ != cachedRotation_) {
        const float rad = localRotation_ * kDeg2Rad;
        cachedCos_ = std::cos(rad);
        cachedSin_ = std::sin(rad);
        cachedRotation_ = localRotation_;
    }
    const float cs = cachedCos_, sn = cachedSin_;
    // (a, b) is the image of the local x axis, (c, d) that of y: 90 degrees with scale (2, 1)
    // gives about (0, 2) and (-1, 0).
    const float a = cs * localScale_.x, b = sn * localScale_.x, c = -sn * localScale_.y, d = cs * localScale_.y;
    Affine& w = world_.matrix;
    if (parent_) {
        const Affine& m = parent_->matrix();
        w.a = m.a * a + m.c * b;
        w.b = m.b * a + m.d * b;
        w.c = m.a * c + m.c * d;
        w.d = m.b * c + m.d * d;
    } else {
        w.a = a;
        w.b = b;
        w.c = c;
        w.d = d;
    }
    linearStale_ = false;
}

void Transform::MarkStale() {
    stale_ = true;
    // Moved() skips a transform that is already stale, so several local moves between two reads
    // raise the version once.
    ++version_;
    for (Transform* c : children_)
        if (!c->stale_) c->MarkStale();
}

void Transform::SetPosition(Vector3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    const Vector2 q = parent_->matrix().Inverse().Apply({world.x, world.y});
    SetLocalPosition({q.x, q.y, world.z - parent_->world().z});
}

void Transform::SetPositionAndRotation(Vector3 world, float worldDegrees) {
    if (parent_) {
        SetPosition(world);
        SetRotation(worldDegrees);
        return;
    }
    localPosition_ = world;
    localRotation_ = worldDegrees;
    MarkStale();
    Refresh();  // a root's world pose is its local one: cheap now, and no read has to wait for it
}

void Transform::SetRotation(float worldDegrees) {
    // Rotations add up the tree: 90 in the world under a parent at 30 is 60 locally.
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vector2 Transform::right() const {
    float r = rotation() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}
Vector2 Transform::up() const {
    float r = rotation() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}
void Transform::SetRight(Vector2 direction) {
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(std::atan2(direction.y, direction.x) * kRad2Deg);
}

Vector2 Transform::TransformPoint(Vector2 local) const { return localToWorld().Apply(local); }
Vector2 Transform::InverseTransformPoint(Vector2 world) const { return localToWorld().Inverse().Apply(world); }
Vector2 Transform::TransformDirection(Vector2 local) const {
    float r = rotation() * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from this transform's own subtree would close a loop, and the walks up the tree
    // would not end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before the links change, since afterwards these would give the pose under the new
    // parent. The world scale is not kept.
    Vector3 worldPos = position();
    float worldRot = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Moved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    owner_.OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        // The first child with this name is taken and no later namesake is tried. For "a/b" the
        // first pass looks for "a" and leaves "b".
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_.name == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    std::erase(v, this);
    // Clamped after the removal: of three children two remain, so 0 to 2 are valid and 2 means
    // last.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
    owner_.NoteStructureChange();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
