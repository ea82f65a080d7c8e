#pragma once
// A trail behind a moving object: the path its transform took over the last `time` seconds of game
// time, drawn from the object (start width and colour) to the oldest point (end width and colour).
// Points are recorded after the frame's movement (LateUpdate) into a fixed ring, so a flying bullet
// does not allocate. A pooled object that reappears elsewhere must Clear() it, or it streaks from
// where it was.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    explicit TrailRenderer(int capacity = 64);

    float time = 0.3f;               // seconds a point lives
    float startWidth = 0.1f, endWidth = 0.f;
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    float minVertexDistance = 0.05f;  // the object must move this far for a new point
    bool emitting = true;

    void Clear();
    // Recorded points, oldest first (the object itself is not one of them).
    int positionCount() const { return count_; }
    Vector2 GetPosition(int index) const;

    void LateUpdate() override;
    void Draw(DrawList& list) override;
    bool GetWorldBounds(Rect& out) const override;

private:
    struct Point {
        Vector2 position;
        float time;
    };
    const Point& At(int i) const { return ring_[(head_ + i) % ring_.size()]; }
    void DropExpired(float now);

    std::vector<Point> ring_;
    int head_ = 0, count_ = 0;  // oldest point and how many there are
    std::vector<Vector2> points_;
    std::vector<float> widths_;
    std::vector<Color> colours_;
};

}  // namespace engine
