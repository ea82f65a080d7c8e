#pragma once
// A sprite: a list of vector shapes (our generated art) or a texture, in the object's local units,
// tinted by `color` and mirrored by flipX / flipY (the drawing only: the object's axes stay as they are).
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::vector<VectorShape> shapes;  // drawn in order, over the texture when both are set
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
};

}  // namespace engine
