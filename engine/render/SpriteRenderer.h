#pragma once
// A sprite: a list of vector shapes (our generated art) or a texture, in the object's local units,
// tinted by `color` and mirrored by flipX / flipY (the drawing only: the object's axes stay as they are).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/Texture.h"

namespace engine {

// A sprite's shapes: a vector that counts every chance of a change (any non-const access), so that
// what is computed from the shapes (the bounds) is kept until they may have changed.
class ShapeList {
public:
    using Shapes = std::vector<VectorShape>;
    ShapeList() = default;
    ShapeList(Shapes shapes) : shapes_(std::move(shapes)) {}  // NOLINT: reads as the vector it wraps
    ShapeList(std::initializer_list<VectorShape> shapes) : shapes_(shapes) {}
    ShapeList(const ShapeList& o) : shapes_(o.shapes_) {}
    ShapeList(ShapeList&& o) noexcept : shapes_(std::move(o.shapes_)) { ++o.version_; }
    // The count is the list's own: a copy's shapes are a change, whatever the source's count.
    ShapeList& operator=(const ShapeList& o) { return Touch(shapes_ = o.shapes_); }
    ShapeList& operator=(ShapeList&& o) noexcept {
        ++o.version_;
        return Touch(shapes_ = std::move(o.shapes_));
    }
    ShapeList& operator=(const Shapes& shapes) { return Touch(shapes_ = shapes); }
    ShapeList& operator=(Shapes&& shapes) { return Touch(shapes_ = std::move(shapes)); }
    ShapeList& operator=(std::initializer_list<VectorShape> shapes) { return Touch(shapes_ = shapes); }

    operator const Shapes&() const { return shapes_; }  // NOLINT: a const look is a look at the vector
    const Shapes& get() const { return shapes_; }
    size_t size() const { return shapes_.size(); }
    bool empty() const { return shapes_.empty(); }
    const VectorShape& operator[](size_t i) const { return shapes_[i]; }
    const VectorShape& at(size_t i) const { return shapes_.at(i); }
    Shapes::const_iterator begin() const { return shapes_.begin(); }
    Shapes::const_iterator end() const { return shapes_.end(); }

    // Changing access: what is kept from the shapes is computed again at its next use. (A walk over the
    // list only reads, even from a non-const sprite: change shapes by index or through edit().)
    VectorShape& operator[](size_t i) { return Touched()[i]; }
    VectorShape& at(size_t i) { return Touched().at(i); }
    void push_back(const VectorShape& s) { Touched().push_back(s); }
    void push_back(VectorShape&& s) { Touched().push_back(std::move(s)); }
    void clear() { Touched().clear(); }
    // All of the above at once, for code that wants the vector itself.
    Shapes& edit() { return Touched(); }

    uint32_t version() const { return version_; }

private:
    ShapeList& Touch(const Shapes&) {
        ++version_;
        return *this;
    }
    Shapes& Touched() {
        ++version_;
        return shapes_;
    }
    Shapes shapes_;
    uint32_t version_ = 0;
};

class SpriteRenderer : public Renderer {
public:
    ShapeList shapes;                 // drawn in order, over the texture when both are set
    std::shared_ptr<Texture> texture;
    Vector2 size{1, 1};               // the texture's quad in local units
    Vector2 pivot{0.5f, 0.5f};        // the point of the quad at the object's origin, 0..1
    Rect uv{0, 0, 1, 1};              // the part of the texture shown
    Color color = Color::White();
    bool flipX = false, flipY = false;

    // Shows the whole texture at `pixelsPerUnit` texture pixels per unit.
    void SetTexture(std::shared_ptr<Texture> t, float pixelsPerUnit = 100);

    void Draw(DrawList& list) override;
    bool GetWorldBounds(Rect& out) const override;

private:
    Transform::Affine Placement() const;
    Rect LocalBounds(bool& any) const;

    // LocalBounds as last computed, and what it was computed from. Shapes of level ground run to
    // hundreds of points and hardly ever change: they are not walked every frame.
    struct BoundsCache {
        uint32_t version = 0;
        bool valid = false, textured = false, any = false;
        Vector2 size, pivot;
        Rect local;
    };
    mutable BoundsCache bounds_;
};

}  // namespace engine
