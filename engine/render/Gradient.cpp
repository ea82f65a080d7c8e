/*
 * Evaluates keyed colours and floats at a time by finding the surrounding key pair and blending
 * linearly; without keys the result is white or 1.
 */
#include "engine/render/Gradient.h"

namespace engine {
namespace {

// Index of the key pair around `t` and the fraction between them.
template <class Keys>
bool Locate(const Keys& keys, float t, size_t& i, float& f) {
    if (keys.empty()) return false;
    if (t <= keys.front().time) { i = 0; f = 0; return true; }
    for (i = 0; i + 1 < keys.size(); ++i) {
        if (t <= keys[i + 1].time) {
            const float span = keys[i + 1].time - keys[i].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25.
            f = span > 0 ? (t - keys[i].time) / span : 1.f;
            return true;
        }
    }
    // Past the last key the loop leaves i on it; callers see that i + 1 is out of range and return
    // that key unblended.
    f = 0;
    return true;
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    size_t i;
    float f;
    if (!Locate(keys, t, i, f)) return Color::White();
    if (i + 1 >= keys.size()) return keys[i].color;
    return Color::Lerp(keys[i].color, keys[i + 1].color, f);
}

float Curve::Evaluate(float t) const {
    size_t i;
    float f;
    if (!Locate(keys, t, i, f)) return 1.f;
    if (i + 1 >= keys.size()) return keys[i].value;
    return Mathf::Lerp(keys[i].value, keys[i + 1].value, f);
}

}  // namespace engine
