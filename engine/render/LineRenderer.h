#pragma once
// A thick polyline through its positions (world units, or the object's local units when
// useWorldSpace is off), with mitred joins; width and colour run from start to end along its length.
// The aim line sets 0, 2 or 3 positions a frame; storage is reserved, so that does not allocate.
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    LineRenderer();

    bool useWorldSpace = true;
    bool loop = false;  // joins the last position to the first
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);  // new positions are at the origin
    void SetPosition(int index, Vector3 position);  // ignored out of range
    Vector3 GetPosition(int index) const;           // the origin out of range
    void SetPositions(std::span<const Vector3> positions);
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color c) { startColor = endColor = c; }

    void Draw(DrawList& list) override;
    bool GetWorldBounds(Rect& out) const override;

private:
    Vector2 WorldPoint(int i) const;

    std::vector<Vector3> positions_;
    std::vector<Vector2> world_;
    std::vector<float> widths_;
    std::vector<Color> colours_;
};

}  // namespace engine
