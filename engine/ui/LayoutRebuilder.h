#pragma once
// Runs the layout controllers of a subtree at once, instead of at the canvas's pass of this frame
// (the canvas lays its whole tree out before drawing, in a frame after a change).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class LayoutController;
class LayoutSource;
class RectTransform;

// What one layout pass read besides the rectangles and the tree: the sources it asked and the controllers
// it ran, and the children the groups placed. While none of their fields changed, no placed child was moved
// through its Transform, and no rectangle nor the tree changed, the pass would do nothing.
class LayoutWatch {
public:
    // Notes what the passes run until End ask.
    void Begin();
    void End();
    // Whether a noted source or controller changed its fields since, or a placed child was moved.
    bool Changed() const;

    // Called by the layout as it reads them; nothing when no watch is noting.
    static void Note(LayoutSource& source);
    static void Note(LayoutController& controller);
    static void NotePlaced(RectTransform& child);

private:
    std::vector<LayoutSource*> sources_;  // alive: a removed one changes the layout version first
    std::vector<LayoutController*> controllers_;
    std::vector<std::pair<RectTransform*, Vector2>> placed_;  // and where each was left (local x, y)
};

class LayoutRebuilder {
public:
    // Sizes and places everything under `root` (inclusive): first across, then down.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
