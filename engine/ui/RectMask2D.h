#pragma once
// Cuts the drawing of its subtree to its own rectangle, and the pointer too: nothing in the subtree is hit
// outside it (a scroll view's viewport). Nested masks cut each other. Unrotated rectangles only: a rotated
// mask cuts to the box around it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectMask2D : public Component {
public:
    ~RectMask2D() override;
    // The rectangle cut to, in interface world units.
    Rect worldClipRect() const;
};

}  // namespace engine
