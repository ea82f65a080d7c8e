/*
 * Gives its object's world rectangle as the area to clip to, and marks the layout changed when
 * destroyed.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectMask2D::~RectMask2D() { RectTransform::MarkLayoutChanged(); }  // its object's parts change

Rect RectMask2D::worldClipRect() const { return EnsureRectTransform(gameObject()).worldRect(); }

}  // namespace engine
