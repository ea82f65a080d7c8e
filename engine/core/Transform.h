#pragma once
// Position, z rotation (degrees) and scale of a GameObject relative to its parent, and the tree.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Moved();
    }
    float localRotation() const { return localRotation_; }  // z, degrees
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Moved();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Moved();
    }

    // World values.
    Vector3 position() const {
        const World& w = world();
        return {w.matrix.tx, w.matrix.ty, w.z};
    }
    void SetPosition(Vector3 world);
    float rotation() const { return world().rotation; }  // z, degrees: the sum of the rotations up the tree
    void SetRotation(float worldDegrees);
    // Both at once, as SetPosition then SetRotation (a root's new world pose is kept at once).
    void SetPositionAndRotation(Vector3 world, float worldDegrees);
    Vector3 lossyScale() const { return world().scale; }
    // Unit axes of the world rotation (scale does not flip them).
    Vector2 right() const;
    Vector2 up() const;
    void SetRight(Vector2 direction);  // rotates so that `right` points along `direction`

    Vector2 TransformPoint(Vector2 local) const;         // local -> world
    Vector2 InverseTransformPoint(Vector2 world) const;  // world -> local
    Vector2 TransformDirection(Vector2 local) const;     // by rotation only

    // Tree.
    Transform* parent() const { return parent_; }
    // Re-parents; with `worldPositionStays` the world position and rotation are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null when out of range
    // A child by name; "a/b" walks down. Null when missing.
    Transform* Find(std::string_view path) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform& ancestor) const;

    // The world matrix [a c tx; b d ty].
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Affine Inverse() const;
        Affine operator*(const Affine& o) const {
            return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                    a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
        }
    };
    Affine localToWorld() const { return matrix(); }

    // Goes up whenever the world pose may have changed (this object or one above it moved, turned,
    // scaled or changed parent): equal numbers mean the same pose as when it was read.
    uint32_t worldVersion() const {
        world();
        return version_;
    }

private:
    friend class GameObject;
    friend class Scene;

    // The world pose, kept until something on the way up changes. A stale transform's whole subtree is
    // stale, so marking stops at the first one that already is. The matrix's turning part waits until
    // someone asks for the matrix: positions alone need no sine or cosine of this transform's own angle.
    struct World {
        Affine matrix;  // a, b, c, d only while !linearStale_
        float rotation = 0, z = 0;
        Vector3 scale{1, 1, 1};
    };
    const World& world() const {
        if (stale_) Refresh();
        return world_;
    }
    const Affine& matrix() const {
        const World& w = world();
        if (linearStale_) RefreshLinear();
        return w.matrix;
    }
    void Refresh() const;
    void RefreshLinear() const;
    void Moved() {
        if (!stale_) MarkStale();
    }
    void MarkStale();

    GameObject& owner_;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    mutable float cachedRotation_ = 0, cachedCos_ = 1, cachedSin_ = 0;  // localToWorld's of localRotation_
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable World world_;
    mutable bool stale_ = true, linearStale_ = true;
    uint32_t version_ = 0;
};

}  // namespace engine
