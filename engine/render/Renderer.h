#pragma once
// Base of everything that draws: a component the render system asks, once a frame, to hand its drawing
// to a DrawList. Renderers are asked in creation order and their commands are drawn sorted by
// `sortingOrder`, then by that order; each camera draws those whose object layer is in its culling mask.
//
// To draw from another module (a skeleton, an interface canvas), derive from Renderer:
//
//   class SkeletonRenderer : public engine::Renderer {
//       void Draw(engine::DrawList& list) override { skeleton_.Draw(list, sortingOrder); }  // DrawList is a ShapeSink
//       bool GetWorldBounds(engine::Rect& out) const override { out = ...; return true; }
//   };
//
// Rules: Draw only submits (it must not create, destroy or move objects); what it references (shapes,
// textures) must live until the frame is drawn. Bounds decide culling and OnBecameVisible: the frame a
// renderer's bounds enter the main camera's view, OnBecameVisible is called on the live components of its
// object (again each time it leaves and comes back, or is switched off and on in view).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class DrawList;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    int sortingOrder = 0;

    // Hands this frame's drawing to `list` (world units). Called while active and enabled and in view.
    virtual void Draw(DrawList& list) = 0;
    // World-space bounds of what Draw would draw; false when there is nothing to draw. The default is
    // "everywhere" (never culled), for renderers that cannot tell.
    virtual bool GetWorldBounds(Rect& out) const;

    // In the main camera's view at the last drawn frame.
    bool isVisible() const;
    uint64_t creationIndex() const { return creation_; }

    // Every renderer in creation order (null slots for destroyed ones until the next Compact).
    static const std::vector<Renderer*>& All();
    static void Compact();

private:
    friend class RenderSystem;
    // Beside All(), a byte each: the draw passes the thousands of sleeping renderers (pools, levels
    // kept as templates, hidden panels) by these instead of asking each one.
    enum Flag : uint8_t { kLive = 1, kVisible = 2 };
    static std::vector<uint8_t>& Flags();
    void LiveChanged(bool live) override;

    uint64_t creation_;
    size_t slot_;  // where All() holds it: a level's hundreds of renderers leave without a search each
};

}  // namespace engine
