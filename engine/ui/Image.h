#pragma once
// A rectangle filled with a sprite, or with its own vector shape when it has none.
//
// `shape` gives the look of a sprite-less image: its kind and style (corner radius, gradient, outline); the
// geometry is fitted to the rectangle (a polygon's points are fractions 0..1 of it, none = the rectangle;
// circles and ellipses fill it; capsule radius and line width stay in canvas units). Its colour is `color`.
//
// Fill (health bars, progress, countdowns): with a fill method only `fillAmount` (0..1) of the image shows,
// from `fillOrigin` - Horizontal 0 left / 1 right, Vertical 0 bottom / 1 top, Radial360 0 bottom / 1 right /
// 2 top / 3 left, turning clockwise unless told otherwise. Radial fill cuts the image's own shape (a circle
// or ellipse by its outline, anything else by its rectangle); a sprite image shows the cut shape instead.
#include <memory>

#include "engine/render/Shape.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic, public LayoutSource {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    std::shared_ptr<const Sprite> sprite;
    VectorShape shape;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Shows the sprite whole at its own aspect, centred in the rectangle.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    // Sizes the rectangle to the sprite's size (anchors brought together).
    void SetNativeSize();

    void DrawGraphic(DrawList& list, float alpha, int order) override;
    float preferredSize(int axis) const override;
    bool RefreshLayoutInput() override;

private:
    struct Kept {
        const Sprite* sprite = nullptr;
        Vector2 size{};
        bool operator==(const Kept&) const = default;
    };
    Kept kept_;
    Rect DrawRect() const;
    void FitShape(Rect r);
    void BuildRadial(Rect r);

    float fillAmount_ = 1;
    VectorShape drawn_;  // the shape fitted this frame; the draw list points at it
};

}  // namespace engine
