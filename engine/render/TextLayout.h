#pragma once
// Lays marked-up text out in lines: runs from the markup, words wrapped at a width (a word longer than
// the width is broken between letters), '\n' breaks, line spacing, per-line alignment. Units are those of
// the font size (a size-36 line is about 42 units tall), whatever the camera makes of them.
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/TextMarkup.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    FontFace face = FontFace::Bold;
    float size = 36;
    Color color = Color::White();
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = true;          // wrap at the box width
    float lineSpacing = 1.0f;  // times the font's line height
};

class TextLayout {
public:
    // A piece of one line in one style. Positions are from the block's top left, y down.
    struct Segment {
        uint32_t begin, end;  // bytes of the source text
        float x, y, width, height;
        float size;
        Color color;
        FontFace face;
    };
    struct Line {
        float y, width, height;
        uint32_t firstSegment, segmentCount;
    };

    // Lays `markup` out; `wrapWidth` <= 0 (or style.wrap false) keeps lines whole. The text must outlive
    // the use of the segments. Storage is kept for the next call.
    void Build(std::string_view markup, const TextStyle& style, float wrapWidth);

    // Width of the widest line, height of all lines.
    Vector2 size() const { return size_; }
    std::span<const Segment> segments() const { return segments_; }
    std::span<const Line> lines() const { return lines_; }
    std::string_view Text(const Segment& s) const { return source_.substr(s.begin, s.end - s.begin); }

    // Where the block's top left goes inside `box` (y up, box.y its bottom), and a line's extra x.
    Vector2 BlockTopLeft(Rect box, const TextStyle& style) const;
    float LineOffset(const Line& line, Rect box, const TextStyle& style) const;

private:
    struct Metrics {
        float height, skip, ascent;
    };
    TTF_Font* Font(FontFace face, float size) const;
    Metrics MetricsOf(FontFace face, float size) const;
    float Measure(TTF_Font* font, std::string_view text);
    void Append(const TextRun& run, FontFace face, uint32_t begin, uint32_t end, float width, bool isSpace);
    void EndLine(float emptyHeight);

    std::string_view source_;
    std::vector<TextRun> runs_;
    std::vector<Segment> segments_;
    std::vector<Line> lines_;
    std::string scratch_;  // NUL-terminated copies for the font library
    Vector2 size_{};
    float spacing_ = 1;
    float unitScale_ = 1;     // font pixels per text unit while measuring
    float lineY_ = 0;
    float cursor_ = 0;        // x where the next piece of the line goes
    float contentRight_ = 0;  // end of the line's last word (trailing spaces do not count)
    uint32_t lineStart_ = 0;
};

// Size of `markup` laid out in `style` and wrapped at `wrapWidth` (<= 0: no wrapping).
Vector2 MeasureText(std::string_view markup, const TextStyle& style, float wrapWidth = 0);

}  // namespace engine
