#pragma once
// Base of what a canvas draws (Image, Text). A graphic fills its RectTransform's rectangle, is tinted by
// `color`, and when `raycastTarget` is set it catches the pointer over that rectangle (a transparent one
// too: a full-screen clear image blocks what lies beneath it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class DrawList;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // The press feedback of a Selectable, multiplied into `color`; the game's colour stays as it set it.
    Color stateTint = Color::White();

    // Gone: its object's interface parts are found again (RectTransform::parts).
    ~Graphic() override;

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // Hands the drawing to `list` with `alpha` from the canvas groups above, at the canvas's `order`.
    virtual void DrawGraphic(DrawList& list, float alpha, int order) = 0;
    // Whether an interface world point hits this graphic: by default, inside its rectangle.
    virtual bool RaycastHit(Vector2 world) const;

    // Gives the object its RectTransform, so drawing never has to add one.
    void Awake() override;

protected:
    // stateTint with `alpha` multiplied in.
    Color Tint(float alpha) const { return {stateTint.r, stateTint.g, stateTint.b, stateTint.a * alpha}; }
};

}  // namespace engine
