#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.face == b.face && a.size == b.size && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}
}  // namespace

bool Text::Cached::Matches(const std::string& t, const TextStyle& s, Vector2 b) const {
    return valid && box == b && SameStyle(style, s) && text == t;
}

void Text::Cached::Store(const std::string& t, const TextStyle& s, Vector2 b, Vector2 r) {
    text = t;
    style = s;
    box = b;
    result = r;
    valid = true;
}

TextStyle Text::style() const {
    TextStyle s;
    s.face = bold ? FontFace::Bold : FontFace::Regular;
    s.size = fontSize;
    s.color = color;
    s.align = alignment;
    s.valign = verticalAlignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    return s;
}

Vector2 Text::Measure(float wrapWidth) const {
    const TextStyle s = style();
    Cached& cache = wrapWidth > 0 && wrap ? wrapped_ : unwrapped_;
    const Vector2 key{wrap ? std::max(wrapWidth, 0.f) : 0.f, 0};
    if (!cache.Matches(text, s, key)) cache.Store(text, s, key, MeasureText(text, s, key.x));
    return cache.result;
}

float Text::preferredSize(int axis) const {
    if (axis == 0) return Measure(0).x;
    return Measure(rectTransform().size().x).y;
}

float Text::shownFontSize() const {
    if (!bestFit || text.empty()) return fontSize;
    const Vector2 box = rectTransform().size();
    TextStyle s = style();
    if (fit_.Matches(text, s, box)) return fit_.result.x;
    auto fits = [&](float size) {
        s.size = size;
        const Vector2 m = MeasureText(text, s, wrap ? box.x : 0);
        return m.x <= box.x + 0.5f && m.y <= box.y + 0.5f;
    };
    float best = std::min(minFontSize, fontSize);
    if (fits(fontSize)) {
        best = fontSize;
    } else {  // whole sizes: the largest that fits, by halving
        int lo = static_cast<int>(std::ceil(std::min(minFontSize, fontSize))), hi = static_cast<int>(std::floor(fontSize));
        if (hi >= fontSize) --hi;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(static_cast<float>(mid))) {
                best = static_cast<float>(mid);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    s.size = fontSize;
    fit_.Store(text, s, box, {best, 0});
    return best;
}

void Text::DrawGraphic(DrawList& list, float alpha, int order) {
    if (text.empty()) return;
    TextStyle s = style();
    s.size = shownFontSize();
    list.DrawText(text, s, rectTransform().rect(), transform().localToWorld(), Tint(alpha), order);
}

}  // namespace engine
