/*
 * Turns marked-up text into positioned segments grouped in lines. Build parses the markup into
 * runs, cuts each run into words and spaces, measures them and passes them to Append, which places
 * them at the cursor; EndLine then sets the baseline, height and width of the finished line. The
 * cursor, line start and vertical position are members shared by these steps, so Build resets them
 * first. Fonts may be opened larger than asked, and every metric is divided by the same scale to
 * return to text units.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// Small sizes (world-space text) are measured at a readable size and scaled back, so the whole-pixel
// metrics of a tiny font do not distort the layout.
constexpr float kMeasureSize = 32;

// Bytes taken by the first `count` UTF-8 characters of `s`.
size_t Utf8Bytes(std::string_view s, int count) {
    // Continuation bytes have the form 10xxxxxx and are skipped with their lead byte, so a cut
    // never splits a character. For "éa" and a count of 1 the result is 2.
    size_t i = 0;
    for (int c = 0; c < count && i < s.size(); ++c) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

}  // namespace

TTF_Font* TextLayout::Font(FontFace face, float size) const { return FontLibrary::Get().Open(face, size * unitScale_); }

TextLayout::Metrics TextLayout::MetricsOf(FontFace face, float size) const {
    TTF_Font* font = Font(face, size);
    // At size 36 the fallback line is about 42.1 units high with an ascent of about 33.5.
    if (!font) return {size * 1.17f, size * 1.17f, size * 0.93f};  // lines keep a height without the font
    const float k = 1.f / unitScale_;
    return {static_cast<float>(TTF_FontHeight(font)) * k, static_cast<float>(TTF_FontLineSkip(font)) * k,
            static_cast<float>(TTF_FontAscent(font)) * k};
}

float TextLayout::Measure(TTF_Font* font, std::string_view text) {
    if (!font || text.empty()) return 0;
    // The view need not end in NUL, which the font library needs, hence the copy.
    scratch_.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w) / unitScale_;
}

// Adds a piece at the cursor, growing the last segment when the bytes follow on and the style
// matches. The check against lineStart_ matters after a word is broken between letters: the rest
// also follows on byte for byte, yet must not join the previous line's segment.
void TextLayout::Append(const TextRun& run, FontFace face, uint32_t begin, uint32_t end, float width, bool isSpace) {
    if (segments_.size() > lineStart_) {
        Segment& last = segments_.back();
        if (last.end == begin && last.size == run.size && last.color == run.color) {  // same run: grow
            last.end = end;
            last.width += width;
            cursor_ += width;
            // Spaces move the cursor but not contentRight_, so trailing ones do not upset centring
            // or right alignment. A following word takes them in.
            if (!isSpace) contentRight_ = cursor_;
            return;
        }
    }
    segments_.push_back({begin, end, cursor_, 0, width, MetricsOf(face, run.size).height, run.size, run.color, face});
    cursor_ += width;
    if (!isSpace) contentRight_ = cursor_;
}

// Closes the current line, even one without segments, and readies the state for the next. The
// tallest skip on the line sets its height; emptyHeight stands in when there is nothing to
// measure.
void TextLayout::EndLine(float emptyHeight) {
    const uint32_t count = static_cast<uint32_t>(segments_.size()) - lineStart_;
    float skip = 0, ascent = 0;
    for (uint32_t i = lineStart_; i < segments_.size(); ++i) {
        const Metrics m = MetricsOf(segments_[i].face, segments_[i].size);
        skip = std::max(skip, m.skip);
        ascent = std::max(ascent, m.ascent);
    }
    // The largest ascent must be known first, hence the second pass. With ascents of 30 and 15,
    // the smaller text starts 15 units lower and both share a baseline.
    for (uint32_t i = lineStart_; i < segments_.size(); ++i)  // one baseline for every size on the line
        segments_[i].y = lineY_ + ascent - MetricsOf(segments_[i].face, segments_[i].size).ascent;
    const float height = (count ? skip : emptyHeight) * spacing_;
    lines_.push_back({lineY_, contentRight_, height, lineStart_, count});
    lineY_ += height;
    size_.x = std::max(size_.x, contentRight_);
    size_.y = lineY_;
    lineStart_ = static_cast<uint32_t>(segments_.size());
    cursor_ = contentRight_ = 0;
}

void TextLayout::Build(std::string_view markup, const TextStyle& style, float wrapWidth) {
    // Only a view is kept, and the segments index into it.
    source_ = markup;
    segments_.clear();
    lines_.clear();
    size_ = {};
    spacing_ = style.lineSpacing > 0 ? style.lineSpacing : 1.f;
    lineY_ = 0;
    lineStart_ = 0;
    cursor_ = contentRight_ = 0;
    // A base size of 8 gives a scale of 4: the font opens at 32 and widths are divided by 4. Sizes
    // set by tags use the same scale.
    unitScale_ = style.size > 0 && style.size < kMeasureSize ? kMeasureSize / style.size : 1.f;
    ParseMarkup(markup, style.color, style.size, runs_);
    if (runs_.empty()) return;
    const bool wrap = style.wrap && wrapWidth > 0;

    bool wrapped = false;  // the current line began at a wrap: its leading spaces go
    float emptyHeight = MetricsOf(style.face, style.size).skip;
    for (const TextRun& run : runs_) {
        TTF_Font* font = Font(style.face, run.size);
        // A blank line takes the height of the run that its line break is in.
        emptyHeight = MetricsOf(style.face, run.size).skip;
        uint32_t pos = run.begin;
        while (pos < run.end) {
            const char c = markup[pos];
            if (c == '\n') {
                EndLine(emptyHeight);
                wrapped = false;
                ++pos;
                continue;
            }
            uint32_t end = pos;
            if (c == ' ') {
                while (end < run.end && markup[end] == ' ') ++end;
                // Spaces at the start of a wrapped line are dropped, while those after a '\n' are
                // kept as indentation.
                if (!(wrapped && cursor_ == 0)) Append(run, style.face, pos, end, Measure(font, markup.substr(pos, end - pos)), true);
                pos = end;
                continue;
            }
            while (end < run.end && markup[end] != ' ' && markup[end] != '\n') ++end;
            float w = Measure(font, markup.substr(pos, end - pos));
            // Wrapping needs a word already on the line. EndLine sets the cursor to 0, so the
            // retried word cannot take this branch again and the loop moves on.
            if (wrap && cursor_ > 0 && contentRight_ > 0 && cursor_ + w > wrapWidth) {
                EndLine(emptyHeight);
                wrapped = true;
                continue;  // the word again, on the fresh line
            }
            if (wrap && w > wrapWidth - cursor_ && font) {
                // Longer than a whole line: as many letters as fit (at least one), the rest on the next line.
                scratch_.assign(markup.substr(pos, end - pos));
                int extent = 0, chars = 0;
                // The space left is converted to font pixels: a width of 100 with the cursor at 40
                // and a scale of 4 leaves 240.
                const int room = std::max(0, static_cast<int>((wrapWidth - cursor_) * unitScale_));
                TTF_MeasureUTF8(font, scratch_.c_str(), room, &extent, &chars);
                // The font library counts characters, while segments hold byte offsets. Taking at
                // least one character makes each pass advance even when nothing fits.
                const uint32_t cut = pos + static_cast<uint32_t>(Utf8Bytes(markup.substr(pos, end - pos), std::max(chars, 1)));
                // When the cut reaches the end of the word, as with a single wide letter, the
                // whole word is appended below.
                if (cut < end) {
                    Append(run, style.face, pos, cut, Measure(font, markup.substr(pos, cut - pos)), false);
                    EndLine(emptyHeight);
                    wrapped = true;
                    pos = cut;
                    continue;
                }
            }
            Append(run, style.face, pos, end, w, false);
            pos = end;
        }
    }
    // Closes the last line, so "a\n" yields two lines, the second one empty.
    EndLine(emptyHeight);
}

// Here y points up, so the block starts from the box's top edge and moves down. A block 40 high in
// the middle of a box 100 high starts 30 below the top; a block taller than the box gives a
// negative offset and sticks out equally at both ends.
Vector2 TextLayout::BlockTopLeft(Rect box, const TextStyle& style) const {
    float down = 0;
    if (style.valign == TextVAlign::Middle) down = (box.height - size_.y) * 0.5f;
    else if (style.valign == TextVAlign::Bottom) down = box.height - size_.y;
    return {box.x, box.y + box.height - down};
}

float TextLayout::LineOffset(const Line& line, Rect box, const TextStyle& style) const {
    if (style.align == TextAlign::Center) return (box.width - line.width) * 0.5f;
    if (style.align == TextAlign::Right) return box.width - line.width;
    return 0;
}

Vector2 MeasureText(std::string_view markup, const TextStyle& style, float wrapWidth) {
    // One layout is reused so its storage carries over between calls; calls must therefore not
    // overlap on different threads.
    static TextLayout layout;
    layout.Build(markup, style, wrapWidth);
    return layout.size();
}

}  // namespace engine
