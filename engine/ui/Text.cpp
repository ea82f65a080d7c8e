/*
 * Measures and draws a label, keeping measurements so that unchanged text is not measured again.
 * Layout goes through preferredSize and Measure at the full fontSize, while DrawGraphic takes its
 * size from shownFontSize, which may shrink it to the rectangle. The caches are keyed by text,
 * style and box.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Compares only what can alter the measured size; colour and alignment are left out so that
// changing them keeps the caches valid.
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
    // Separate slots, because layout asks for the unwrapped width and the wrapped height in turn
    // and a single slot would be overwritten each time.
    Cached& cache = wrapWidth > 0 && wrap ? wrapped_ : unwrapped_;
    const Vector2 key{wrap ? std::max(wrapWidth, 0.f) : 0.f, 0};
    if (!cache.Matches(text, s, key)) cache.Store(text, s, key, MeasureText(text, s, key.x));
    return cache.result;
}

float Text::preferredSize(int axis) const {
    if (axis == 0) return Measure(0).x;
    // Height depends on the current width, so the width must be settled before this is asked.
    return Measure(rectTransform().size().x).y;
}

bool Text::RefreshLayoutInput() {
    bool changed = KeepLayoutInput(kept_, Kept{fontSize, lineSpacing, bold, wrap});
    if (keptText_ != text) {
        keptText_ = text;
        changed = true;
    }
    return changed;
}

float Text::shownFontSize() const {
    if (!bestFit || text.empty()) return fontSize;
    const Vector2 box = rectTransform().size();
    TextStyle s = style();
    if (fit_.Matches(text, s, box)) return fit_.result.x;
    Vector2 measured{};
    auto fits = [&](float size) {
        s.size = size;
        measured = MeasureText(text, s, wrap ? box.x : 0);
        return measured.x <= box.x + 0.5f && measured.y <= box.y + 0.5f;
    };
    // If no size fits, this smallest one is used and the text overflows.
    float best = std::min(minFontSize, fontSize);
    if (fits(fontSize)) {
        best = fontSize;
    } else {  // whole sizes: the largest that fits, by halving
        int lo = static_cast<int>(std::ceil(std::min(minFontSize, fontSize))), hi = static_cast<int>(std::floor(fontSize));
        // fontSize itself has just failed, so the search starts below it: 24 gives 23, while 24.5
        // already gives 24.
        if (hi >= fontSize) --hi;
        // Text grows about in proportion to its size, so the size measured says nearly where the answer
        // is: the two sizes around that guess usually settle it. Every size tried costs a font opened at
        // that size and its glyphs loaded, which a search over the whole range pays many times over.
        if (measured.x > 0 && measured.y > 0 && lo <= hi) {
            // `measured` still holds the result at fontSize; the next call to fits replaces it.
            // With fontSize 40, text 320 by 40 and a box 200 by 50, the ratio is 0.625 and the
            // guess 25. If 25 fits and 26 does not, the search is over.
            const float ratio = std::min(box.x / measured.x, box.y / measured.y);
            const int guess = std::clamp(static_cast<int>(std::floor(fontSize * ratio)), lo, hi);
            if (fits(static_cast<float>(guess))) {
                best = static_cast<float>(guess);
                lo = guess + 1;
                if (lo <= hi) {
                    if (fits(static_cast<float>(lo))) best = static_cast<float>(lo++);
                    else hi = lo - 1;
                }
            } else {
                hi = guess - 1;
                if (lo <= hi) {
                    if (fits(static_cast<float>(hi))) {
                        best = static_cast<float>(hi);
                        lo = hi + 1;
                    } else {
                        --hi;
                    }
                }
            }
        }
        // Sizes above hi are taken as too big and `best` holds the largest that fitted, which
        // relies on text growing with its size.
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
    // fits has changed s.size; the key must carry fontSize again or the next lookup would miss.
    s.size = fontSize;
    fit_.Store(text, s, box, {best, 0});
    return best;
}

void Text::PrepareFonts(const GameObject& root) {
    std::vector<Text*> labels;
    root.GetComponentsInChildren(labels, true);
    for (const Text* label : labels) {
        const TextStyle s = label->style();
        // The results are dropped: measuring is done to open the font at this size and load its
        // glyphs ahead of drawing. The digits below cover numbers a label may show later.
        MeasureText(label->text, s);
        MeasureText("0123456789+-%.,:/", s);
    }
}

void Text::DrawGraphic(DrawList& list, float alpha, int order) {
    if (text.empty()) return;
    TextStyle s = style();
    s.size = shownFontSize();
    list.DrawText(text, s, rectTransform().rect(), transform().localToWorld(), Tint(alpha), order);
}

}  // namespace engine
