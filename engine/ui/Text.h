#pragma once
// A label: marked-up text (`<#RRGGBB>`, `<color=#RRGGBB>..</color>`, `<size=N>..</size>`, "\n"; see
// engine/render/TextMarkup.h) laid out in its rectangle. Sizes are canvas units, like the rectangle.
// With `bestFit` the text is drawn at the largest whole size from `fontSize` down to `minFontSize` at which
// it fits the rectangle. As a layout source it wants its unwrapped width and, at the width it was given,
// its wrapped height (at `fontSize`). Labels do not catch the pointer unless `raycastTarget` is set.
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

class Text : public Graphic, public LayoutSource {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36;
    bool bold = true;
    TextAlign alignment = TextAlign::Left;
    TextVAlign verticalAlignment = TextVAlign::Top;
    bool wrap = true;
    float lineSpacing = 1;
    bool bestFit = false;
    float minFontSize = 10;

    // The style drawn with, at `fontSize`.
    TextStyle style() const;
    // The size drawn at: fontSize, or the best fit.
    float shownFontSize() const;
    // The laid-out size at fontSize: unwrapped when `wrapWidth` <= 0.
    Vector2 Measure(float wrapWidth) const;

    // Opens the font of every label under `root`, shown or not, at its size and loads the glyphs it
    // shows and the digits, so that a panel's first showing opens no font and loads few glyphs. For a
    // loading screen's time.
    static void PrepareFonts(const GameObject& root);

    void DrawGraphic(DrawList& list, float alpha, int order) override;
    float minSize(int /*axis*/) const override { return 0; }
    float preferredSize(int axis) const override;
    bool RefreshLayoutInput() override;

private:
    // What the sizes were last worked out from, for RefreshLayoutInput.
    struct Kept {
        float fontSize = 0, lineSpacing = 0;
        bool bold = false, wrap = false;
        bool operator==(const Kept&) const = default;
    };
    std::string keptText_;
    Kept kept_;

    // One remembered measurement, redone only when what it depends on changes.
    struct Cached {
        std::string text;
        TextStyle style;
        Vector2 box{-1, -1};
        Vector2 result{};
        bool valid = false;
        bool Matches(const std::string& t, const TextStyle& s, Vector2 b) const;
        void Store(const std::string& t, const TextStyle& s, Vector2 b, Vector2 r);
    };
    mutable Cached unwrapped_, wrapped_, fit_;
};

}  // namespace engine
