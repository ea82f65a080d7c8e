#pragma once
// Values that change over a particle's life: a colour gradient and a float curve, both keyed on 0..1.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Colour keys in time order; between keys the colour is interpolated linearly, outside them held.
struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys{{0, Color::White()}, {1, Color::White()}};

    Color Evaluate(float t) const;
    static Gradient Between(Color from, Color to) { return {{{0, from}, {1, to}}}; }
};

// Float keys in time order, linear between keys, held outside them.
struct Curve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys{{0, 1}, {1, 1}};

    float Evaluate(float t) const;
    static Curve Between(float from, float to) { return {{{0, from}, {1, to}}}; }
};

}  // namespace engine
