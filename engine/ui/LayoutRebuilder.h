#pragma once
// Runs the layout controllers of a subtree at once, instead of at the canvas's pass of this frame
// (the canvas lays its whole tree out every frame, before drawing).
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Sizes and places everything under `root` (inclusive): first across, then down.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
