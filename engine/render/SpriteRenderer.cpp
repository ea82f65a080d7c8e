/*
 * Draws a sprite's texture and shapes through one local-to-world matrix, and reports the world
 * rectangle they cover. Drawing and bounds share Placement, so mirroring affects both alike. The
 * local box is cached against the shape list's version and, with a texture, its quad.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Tessellator.h"

namespace engine {

// A 200 by 100 texture at 100 pixels per unit becomes 2 by 1 units. A null texture or a scale of
// zero or less leaves `size` alone, but `uv` is reset in every case.
void SpriteRenderer::SetTexture(std::shared_ptr<Texture> t, float pixelsPerUnit) {
    texture = std::move(t);
    if (texture && pixelsPerUnit > 0)
        size = {static_cast<float>(texture->width()) / pixelsPerUnit, static_cast<float>(texture->height()) / pixelsPerUnit};
    uv = {0, 0, 1, 1};
}

Transform::Affine SpriteRenderer::Placement() const {
    Transform::Affine m = transform().localToWorld();
    // The mirror is the right-hand factor, so it acts in local space, about the object's origin,
    // before the object's own transform.
    if (flipX || flipY) m = m * Transform::Affine{flipX ? -1.f : 1.f, 0, 0, flipY ? -1.f : 1.f, 0, 0};
    return m;
}

Rect SpriteRenderer::LocalBounds(bool& any) const {
    BoundsCache& k = bounds_;
    const bool textured = texture != nullptr;
    // Size and pivot shape only the texture's quad, so without a texture a change to them keeps
    // the cache.
    if (k.valid && k.version == shapes.version() && k.textured == textured &&
        (!textured || (k.size == size && k.pivot == pivot))) {
        any = k.any;
        return k.local;
    }
    k = {shapes.version(), true, textured, false, size, pivot, {}};
    Rect r{};
    any = false;
    auto add = [&](Rect b) {
        if (!any) {
            r = b;
            any = true;
            return;
        }
        const float x1 = std::max(r.x + r.width, b.x + b.width), y1 = std::max(r.y + r.height, b.y + b.height);
        r.x = std::min(r.x, b.x), r.y = std::min(r.y, b.y);
        r.width = x1 - r.x, r.height = y1 - r.y;
    };
    if (texture) add({-pivot.x * size.x, -pivot.y * size.y, size.x, size.y});
    for (const VectorShape& s : shapes) add(ShapeBounds(s));
    k.any = any;
    k.local = r;
    return r;
}

bool SpriteRenderer::GetWorldBounds(Rect& out) const {
    bool any = false;
    const Rect local = LocalBounds(any);
    if (!any) return false;
    out = TransformRect(Placement(), local);
    return true;
}

void SpriteRenderer::Draw(DrawList& list) {
    const Transform::Affine m = Placement();
    if (texture) list.DrawTexture(*texture, {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, uv, m, color, sortingOrder);
    for (const VectorShape& s : shapes) list.DrawShape(s, m, color, sortingOrder);
}

}  // namespace engine
