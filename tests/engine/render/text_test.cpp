// Text layout with the real fonts (SDL_ttf works without a window): wrapping, breaks, sizes, alignment.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextLayout.h"

using namespace engine;

namespace {
TextStyle Style(float size = 36) {
    TextStyle s;
    s.size = size;
    return s;
}
}  // namespace

TEST(TextLayout, WrapsWordsAtTheWidth) {
    const std::string text = "Watch ads to refresh mission and get more gold today";
    const Vector2 one = MeasureText(text, Style(), 0);
    ASSERT_GT(one.x, 400);  // the fonts are really there
    const float lineHeight = one.y;

    const float width = one.x * 0.4f;
    TextLayout layout;
    layout.Build(text, Style(), width);
    ASSERT_GE(layout.lines().size(), 3u);
    EXPECT_LE(layout.size().x, width);
    EXPECT_NEAR(layout.size().y, lineHeight * static_cast<float>(layout.lines().size()), 0.5);
    // Every word is on exactly one line, in order, and no line starts with a space.
    std::string joined;
    for (const TextLayout::Line& line : layout.lines()) {
        std::string l;
        for (uint32_t i = 0; i < line.segmentCount; ++i) l += layout.Text(layout.segments()[line.firstSegment + i]);
        ASSERT_FALSE(l.empty());
        EXPECT_NE(l.front(), ' ');
        if (!joined.empty() && joined.back() != ' ') joined += ' ';
        joined += l;
    }
    while (!joined.empty() && joined.back() == ' ') joined.pop_back();
    EXPECT_EQ(joined, text);

    // Without wrapping (or with room enough) it stays on one line.
    TextStyle noWrap = Style();
    noWrap.wrap = false;
    EXPECT_EQ(MeasureText(text, noWrap, width).y, lineHeight);
    EXPECT_EQ(MeasureText(text, Style(), one.x + 1).y, lineHeight);
}

TEST(TextLayout, BreaksLinesAtNewlinesAndInsideWordsLongerThanTheWidth) {
    const float line = MeasureText("X", Style(), 0).y;
    EXPECT_NEAR(MeasureText("12\nFree", Style(), 0).y, 2 * line, 0.5);
    EXPECT_NEAR(MeasureText("a\n\nb", Style(), 0).y, 3 * line, 0.5);

    const std::string word = "Supercalifragilisticexpialidocious";
    const float whole = MeasureText(word, Style(), 0).x;
    TextLayout layout;
    layout.Build(word, Style(), whole / 3);
    EXPECT_GE(layout.lines().size(), 3u);
    EXPECT_LE(layout.size().x, whole / 3);
    size_t letters = 0;
    for (const auto& s : layout.segments()) letters += layout.Text(s).size();
    EXPECT_EQ(letters, word.size());
}

TEST(TextLayout, SizeTagsGrowTheLineAndShareOneBaseline) {
    const Vector2 small = MeasureText("7", Style(36), 0);
    TextLayout layout;
    layout.Build("7 <size=72>BIG</size> 7", Style(36), 0);
    ASSERT_EQ(layout.lines().size(), 1u);
    EXPECT_GT(layout.size().y, 1.8f * small.y);
    const auto segs = layout.segments();
    ASSERT_EQ(segs.size(), 3u);
    // Bottoms of the glyph boxes differ only by the fonts' descents, tops by their ascents.
    EXPECT_GT(segs[0].y, segs[1].y);
    EXPECT_EQ(segs[0].y, segs[2].y);
    EXPECT_EQ(segs[1].size, 72);

    // Line spacing scales the line height.
    TextStyle spaced = Style(36);
    spaced.lineSpacing = 1.5f;
    EXPECT_NEAR(MeasureText("a\nb", spaced, 0).y, 1.5f * MeasureText("a\nb", Style(36), 0).y, 0.5);
}

TEST(TextLayout, PlacesLinesByAlignmentInsideTheBox) {
    TextLayout layout;
    TextStyle s = Style(40);
    const Rect box{100, 200, 600, 300};  // y up: the box's top is at 500
    layout.Build("Hello", s, box.width);
    const float w = layout.lines()[0].width, h = layout.size().y;

    struct Case {
        TextAlign align;
        TextVAlign valign;
        float left, top;
    } cases[] = {
        {TextAlign::Left, TextVAlign::Top, 100, 500},
        {TextAlign::Center, TextVAlign::Middle, 100 + (600 - w) / 2, 500 - (300 - h) / 2},
        {TextAlign::Right, TextVAlign::Bottom, 700 - w, 200 + h},
    };
    for (const Case& c : cases) {
        s.align = c.align;
        s.valign = c.valign;
        const Vector2 tl = layout.BlockTopLeft(box, s);
        EXPECT_NEAR(tl.x + layout.LineOffset(layout.lines()[0], box, s), c.left, 1e-3);
        EXPECT_NEAR(tl.y, c.top, 1e-3);
    }
}

TEST(TextLayout, MarkupTagsTakeNoRoom) {
    EXPECT_EQ(MeasureText("<#D4823C>RANDOM LEVEL", Style(), 0), MeasureText("RANDOM LEVEL", Style(), 0));
    EXPECT_EQ(MeasureText("", Style(), 0), Vector2{});
}

TEST(TextLayout, TinyWorldSizesMeasureInProportion) {
    // Text half a unit tall (world space) keeps the shape of the same text at size 50.
    const Vector2 tiny = MeasureText("Boss 3/5", Style(0.5f), 0) * 100;
    const Vector2 big = MeasureText("Boss 3/5", Style(50), 0);
    EXPECT_NEAR(tiny.x, big.x, big.x * 0.05f);
    EXPECT_NEAR(tiny.y, big.y, big.y * 0.05f);
}
