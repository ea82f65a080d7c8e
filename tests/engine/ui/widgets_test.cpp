// Sliders, images, groups, text: what the panels are made of.
#include <cmath>
#include <limits>

#include "engine/render/Tessellator.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

// Shoelace formula: the cross products of neighbouring points add up to twice the signed area, and
// the sign is dropped so either winding will do. For (0,0), (2,0), (2,1), (0,1) the terms are 0,
// 2, 2, 0, giving an area of 2. The outline must not cross itself; fewer than three points give 0.
float PolygonArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // The modulo joins the last point to the first, which closes the outline.
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) * 0.5f;
}

// The drawing commands of the last frame, in the order drawn.
std::vector<const DrawList::Command*> Drawn(const RenderSystem& render) {
    // The pointers refer to the draw list's own commands, so the tests call this again after a
    // further frame instead of keeping an old result.
    std::vector<const DrawList::Command*> out;
    for (uint32_t i : render.drawList().sorted()) out.push_back(&render.drawList().commands()[i]);
    return out;
}

}  // namespace

TEST_F(UITest, DraggingASliderSetsItsValue) {
    RectTransform* bar = MakeAt("slider", {540, 960}, {800, 60});
    Add<Image>(bar);
    auto* slider = Add<Slider>(bar);
    // Stretched over the whole bar with no margins, so the fill and the handle work with the bar's
    // full 800 units.
    RectTransform* area = Make("Fill Area", &bar->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* fill = Make("Fill", &area->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Add<Image>(fill);
    // Both x anchors are equal, so the width stays 40, while the height stretches with the area.
    RectTransform* handle = Make("Handle", &area->transform(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {40, 0});
    Add<Image>(handle);
    slider->fillRect = fill;
    slider->handleRect = handle;
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });
    Frame();

    // The bar's left edge is at 540 - 400 = 140, and 200 of its 800 units give 0.25.
    Down({140 + 200, 960});  // a quarter along: the value jumps there
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    // The 10 units upwards play no part in the value: 600 / 800 = 0.75.
    MoveTo({140 + 600, 970});  // no threshold for a slider: it follows at once
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // The right end is at 940, so this point is 100 units beyond it and the value stops at 1.
    // Lifting at the same point changes nothing, which is why three values are heard and not four.
    MoveTo({1040, 960});  // past the end
    Up({1040, 960});
    EXPECT_EQ(slider->value(), 1);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0], 0.25f, 1e-4f);
    EXPECT_NEAR(heard[1], 0.75f, 1e-4f);
    EXPECT_EQ(heard[2], 1);

    // The fill and the handle are read without a frame in between, so setting the value must place
    // them at once: 0.5 of 800 is 400.
    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(fill->size().x, 400) << "the fill grows with the value";
    EXPECT_NEAR(ScreenRect(*handle).center().x, Screen({540, 960}).x, 0.01f) << "the handle sits at it";
    slider->interactable = false;
    // On a working slider this tap would give (200 - 140) / 800 = 0.075.
    Tap({200, 960});
    EXPECT_EQ(slider->value(), 0.5f);
}

TEST_F(UITest, FillAmountIsClampedAndCutsTheImage) {
    RectTransform* bar = MakeAt("bar", {540, 960}, {400, 40});
    auto* image = Add<Image>(bar);
    image->fillMethod = Image::FillMethod::Horizontal;
    const struct {
        // NaN compares false with everything, so a plain clamp could let it through; it has to end
        // as 0, an empty bar.
        float set, expected;
    } cases[] = {{-0.5f, 0}, {0.3f, 0.3f}, {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.set);
        EXPECT_EQ(image->fillAmount(), c.expected) << c.set;
    }

    // A horizontal fill is shown by a clip rectangle, so the checks look at the clip and not at
    // the shape's points.
    image->SetFillAmount(0.25f);
    Frame();
    auto drawn = Drawn(render);
    ASSERT_EQ(drawn.size(), 1u);
    // The clip is an index into the draw list's clips, so it must be known not to be negative
    // before it is used below.
    ASSERT_GE(drawn[0]->clip, 0);
    const Rect clip = render.drawList().clips()[drawn[0]->clip];
    const Rect world = bar->worldRect();
    EXPECT_NEAR(clip.x, world.x, 0.01f);
    EXPECT_NEAR(clip.width, world.width * 0.25f, 0.01f) << "the left quarter shows";

    image->fillOrigin = 1;
    Frame();
    // The width alone could not tell the two origins apart, so the right edge is compared.
    const Rect right = render.drawList().clips()[Drawn(render)[0]->clip];
    EXPECT_NEAR(right.x + right.width, world.x + world.width, 0.01f) << "filled from the right";

    image->SetFillAmount(0);
    Frame();
    EXPECT_TRUE(Drawn(render).empty()) << "an empty bar draws nothing";
}

TEST_F(UITest, RadialFillCoversItsShareOfTheShape) {
    RectTransform* dial = MakeAt("dial", {540, 960}, {200, 100});
    auto* image = Add<Image>(dial);
    image->fillMethod = Image::FillMethod::Radial360;
    // The full rectangle has an area of 200 * 100 = 20000.
    for (float amount : {0.1f, 0.25f, 0.6f, 0.9f}) {
        SCOPED_TRACE(amount);
        image->SetFillAmount(amount);
        Frame();
        auto drawn = Drawn(render);
        ASSERT_EQ(drawn.size(), 1u);
        ASSERT_EQ(drawn[0]->shape->kind, ShapeKind::Polygon);
        // From the bottom, by angle: a rectangle's share of area is not its share of angle, except at the
        // quarters, so check those exactly and the rest by bounds.
        const float area = PolygonArea(drawn[0]->shape->points);
        // A quarter turn from the bottom runs between two lines through the centre that are
        // parallel to the sides. They cut off a 100 by 50 corner, exactly 5000.
        if (amount == 0.25f) {
            EXPECT_NEAR(area, 200 * 100 * 0.25f, 0.5f);
        } else {
            EXPECT_GT(area, 0);
            // Less than half a turn must cover less than half the rectangle, 10000; beyond that
            // the whole area is the bound.
            EXPECT_LT(area, 200 * 100 * (amount < 0.5f ? 0.5f : 1.f));
        }
    }
    image->shape.kind = ShapeKind::Circle;
    image->SetFillAmount(0.5f);
    Frame();
    // The circle fits the shorter side of the 200 by 100 rectangle, so its radius is 50. Half of
    // it is about 3927, and the tolerance of about 79 allows for an outline made of straight
    // edges.
    const float r = 50;
    EXPECT_NEAR(PolygonArea(Drawn(render)[0]->shape->points), kPi * r * r * 0.5f, kPi * r * r * 0.01f);
}

TEST_F(UITest, CanvasGroupAlphaMultipliesDownTheTree) {
    RectTransform* panel = MakeAt("panel", {540, 960}, {600, 600});
    Add<CanvasGroup>(panel)->alpha = 0.5f;
    // The centre is measured from the panel's bottom left corner here, since the panel is the
    // parent. The panel has no image, so just one command is expected.
    RectTransform* inner = MakeAt("inner", {0, 0}, {100, 100}, &panel->transform());
    auto* innerGroup = Add<CanvasGroup>(inner);
    innerGroup->alpha = 0.5f;
    auto* image = Add<Image>(inner);
    image->color = {1, 0, 0, 0.8f};
    Frame();
    auto drawn = Drawn(render);
    ASSERT_EQ(drawn.size(), 1u);
    // The two groups give 0.5 * 0.5 = 0.25. The image's 0.8 must not be multiplied in as well,
    // which would make it 0.2.
    EXPECT_FLOAT_EQ(drawn[0]->tint.a, 0.25f);
    EXPECT_FLOAT_EQ(drawn[0]->shape->color.a, 0.8f) << "the image's own alpha stays on its colour";
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(inner->gameObject()), 0.25f);

    // The panel's 0.5 drops out and the inner group's own 0.5 is left.
    innerGroup->ignoreParentGroups = true;
    Frame();
    EXPECT_FLOAT_EQ(Drawn(render)[0]->tint.a, 0.5f);

    innerGroup->alpha = 0;
    Frame();
    EXPECT_TRUE(Drawn(render).empty());
}

TEST_F(UITest, ImagesDrawTheirShapeFittedToTheRectangle) {
    RectTransform* card = MakeAt("card", {540, 960}, {300, 200});
    auto* image = Add<Image>(card);
    image->shape.kind = ShapeKind::RoundedRect;
    image->shape.cornerRadius = 24;
    image->color = Color::Hex(0x3366CC);
    Frame();
    auto drawn = Drawn(render);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->shape->kind, ShapeKind::RoundedRect);
    // The test sets no shape size, so the image must have taken it from the rectangle.
    EXPECT_EQ(drawn[0]->shape->size, Vector2(300, 200));
    EXPECT_EQ(drawn[0]->shape->color, Color::Hex(0x3366CC));
    EXPECT_EQ(drawn[0]->layer, kUILayer);

    auto icon = Sprite::FromShapes({VectorShape{}}, {64, 32});
    image->sprite = icon;
    // Resizes the rectangle to the sprite's 64 by 32 at once, without a layout pass.
    image->SetNativeSize();
    EXPECT_EQ(card->size(), Vector2(64, 32));
    EXPECT_EQ(image->preferredSize(0), 64);
}

TEST_F(UITest, MarkupTextMeasuresAndFits) {
    RectTransform* label = MakeAt("label", {540, 960}, {400, 100});
    auto* text = Add<Text>(label);
    text->fontSize = 40;
    text->text = "Gold";
    const Vector2 plain = text->Measure(0);
    text->text = "<#FFD700>Gold";
    EXPECT_EQ(text->Measure(0), plain) << "colour tags take no room";
    // One large letter is enough, because the tallest run decides the height of the line.
    text->text = "<size=80>G</size>old";
    EXPECT_GT(text->Measure(0).y, plain.y * 1.5f) << "a bigger run makes the line taller";
    text->text = "one\ntwo";
    EXPECT_NEAR(text->Measure(0).y, 2 * plain.y, plain.y * 0.1f);

    // Fitted to its content.
    text->text = "Level 12";
    auto* fitter = Add<ContentSizeFitter>(label);
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Forced here so that the fitted size can be read without running a frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*label);
    EXPECT_EQ(label->size(), MeasureText("Level 12", text->style()));

    // Best fit: a long line in a short box is drawn smaller, never below the minimum.
    Destroy(fitter);
    // Destroy takes effect at the frame's end. Without this frame the fitter would still be there
    // and could replace the size set next.
    Frame();
    label->SetSizeDelta({600, 60});
    text->text = "You need complete 20 levels to unlock challenge";
    text->wrap = false;
    text->bestFit = true;
    text->minFontSize = 12;
    const float shown = text->shownFontSize();
    EXPECT_LT(shown, 40);
    EXPECT_GE(shown, 12);
    TextStyle s = text->style();
    s.size = shown;
    EXPECT_LE(MeasureText(text->text, s).x, 600.5f);
    // One size up must already be too wide, which shows that the width is what limits this text
    // and that no larger size was passed over.
    s.size = shown + 1;
    EXPECT_GT(MeasureText(text->text, s).x, 600) << "the largest whole size that fits";
    Frame();
    auto drawn = Drawn(render);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->kind, DrawList::Command::Kind::Text);
    // The drawn text must carry the reduced size, not the font size of 40.
    EXPECT_EQ(render.drawList().TextOf(*drawn[0]).style.size, shown);
}

// Best fit takes the largest whole size that fits (or the minimum), however far it is from the font
// size and whether the text wraps or not: the same size a walk down from the font size finds.
TEST_F(UITest, BestFitFindsTheLargestWholeSizeThatFits) {
    struct Case {
        const char* text;
        Vector2 box;
        bool wrap;
        float fontSize, minFontSize;
    };
    const Case cases[] = {
        {"+1250", {300, 120}, false, 80, 10},                       // fits at its own size
        {"COMPLETED", {180, 90}, false, 90, 10},                    // a little smaller
        {"You need complete 20 levels to unlock challenge", {150, 60}, false, 60, 4},  // far smaller
        {"You need complete 20 levels to unlock challenge", {300, 120}, true, 70, 10},  // wraps onto lines
        {"W", {400, 40}, false, 100, 10},                           // the height decides
        {"Unlock all the skins first", {20, 20}, false, 50, 12},    // nothing fits: the minimum
        {"Level 12", {201, 64}, false, 55.5f, 8.5f},                // sizes that are not whole
    };
    RectTransform* label = MakeAt("label", {540, 960}, {400, 100});
    auto* text = Add<Text>(label);
    // One label serves all the cases. The loop writes its box and the other four fields anew, so
    // nothing is left over from the case before.
    text->bestFit = true;
    for (const Case& c : cases) {
        label->SetSizeDelta(c.box);
        text->text = c.text;
        text->wrap = c.wrap;
        text->fontSize = c.fontSize;
        text->minFontSize = c.minFontSize;
        TextStyle s = text->style();
        // Both sides get half a unit of slack. A width of 0 means no wrapping, so an unwrapped
        // text is measured at its full length.
        auto fits = [&](float size) {
            s.size = size;
            const Vector2 m = MeasureText(c.text, s, c.wrap ? c.box.x : 0);
            return m.x <= c.box.x + 0.5f && m.y <= c.box.y + 0.5f;
        };
        // The answer if nothing fits. The smaller of the two is taken, so a minimum above the font
        // size cannot enlarge the text.
        float expected = std::min(c.minFontSize, c.fontSize);
        // The font size is tried as it stands, so a size such as 55.5 may be the answer although
        // it is not whole.
        if (fits(c.fontSize)) {
            expected = c.fontSize;
        } else {
            // Starts at the next whole size below the font size: 79 for 80, 55 for 55.5. It ends
            // at the first whole size not below the minimum, 9 for 8.5; if that does not fit
            // either, the 8.5 set above remains.
            for (float size = std::floor(c.fontSize == std::floor(c.fontSize) ? c.fontSize - 1 : c.fontSize);
                 size >= std::ceil(std::min(c.minFontSize, c.fontSize)); --size)
                if (fits(size)) {
                    // Sizes are tried downwards, so the first that fits is the largest.
                    expected = size;
                    break;
                }
        }
        EXPECT_EQ(text->shownFontSize(), expected) << c.text << " in " << c.box.x << "x" << c.box.y;
    }
}
