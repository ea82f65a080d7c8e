/*
 * Links a graphic to the rectangle it fills and to the canvas above it, and marks the layout as
 * changed when the graphic goes.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::~Graphic() { RectTransform::MarkLayoutChanged(); }

RectTransform& Graphic::rectTransform() const { return EnsureRectTransform(gameObject()); }

void Graphic::Awake() { EnsureRectTransform(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool Graphic::RaycastHit(Vector2 world) const {
    // The rectangle is in local space, so the point is converted first and the test holds for
    // rotated or scaled objects.
    const Vector2 local = transform().InverseTransformPoint(world);
    return rectTransform().rect().Contains(local);
}

}  // namespace engine
