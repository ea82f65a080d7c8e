// The canvas lays out only after a change. Whatever a frame changed, its layout must be the one a full
// pass gives: each case below changes one thing a layout depends on and compares the frame's rectangles
// with those a forced pass leaves (a missed change shows as a difference), and with those before the
// change (the change must have moved something, or the case proves nothing).
#include <cctype>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ui_fixture.h"

using namespace ui_test;

namespace {

// Counts the canvas's layout passes over its object.
struct PassCounter : Component, LayoutController {
    // Raised by the horizontal half alone, so a pass that runs both halves counts once.
    int passes = 0;
    void SetLayoutHorizontal() override { ++passes; }
    void SetLayoutVertical() override {}
};

// Moves its object's anchors a little every frame, as an animation would.
struct AnchorSwing : Component {
    // Raised before it is used, so the first update already moves the left anchor, to 0.11.
    int frame = 0;
    void Update() override {
        ++frame;
        auto* rt = gameObject().GetComponent<RectTransform>();
        // The right anchor stays at 0.9 while the left one steps by 0.01. The panel therefore gets
        // narrower with each update: after five of them it spans 0.15 to 0.9, which is 0.75 of the
        // canvas width.
        rt->SetAnchors({0.1f + 0.01f * static_cast<float>(frame), 0.2f}, {0.9f, 0.8f});
    }
};

struct Corners {
    // Four points for a rectangle, parents before their children and siblings in child order. Two
    // snapshots are compared position by position, so a rectangle added or removed makes them
    // unequal as well.
    std::vector<Vector3> points;
    bool operator==(const Corners&) const = default;
};

}  // namespace

// The tree is panel, list, then four rows: the horizontal row, a grid, the footer and the hidden
// one. Sizes pass down it (panel width to list to row) and up it (label height to row to list), so
// one changed field can move rectangles far from its own.
struct RelayoutTest : UITest {
    RectTransform* panel = nullptr;
    RectTransform* list = nullptr;  // a fitted vertical list in the panel
    RectTransform* row = nullptr;   // a horizontal row in the list: spacer, label, icon
    Text* label = nullptr;
    Image* icon = nullptr;
    LayoutElement* spacer = nullptr;
    VerticalLayoutGroup* column = nullptr;
    HorizontalLayoutGroup* line = nullptr;
    ContentSizeFitter* fitter = nullptr;
    GridLayoutGroup* grid = nullptr;
    RectTransform* footer = nullptr;  // below the row, moved by it
    RectTransform* hidden = nullptr;  // an inactive row

    // The base SetUp comes first because it creates the canvas that root() reads.
    void SetUp() override {
        UITest::SetUp();
        // Stretched by its anchors with a zero size delta, so its size is a pure share of the
        // canvas: 0.8 of the width and 0.6 of the height. This is how a new window shape reaches
        // everything below.
        panel = Make("panel", root(), {0.1f, 0.2f}, {0.9f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // As wide as the panel and hung from its top edge. The pivot is at the top too, so the
        // list grows downwards when the fitter changes its height.
        list = Make("list", &panel->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        column = Add<VerticalLayoutGroup>(list);
        column->spacing = 10;
        // The group sets both sides of its children, so the 1 by 1 sizes passed to Make for the
        // rows are just starting values.
        column->childControlWidth = column->childControlHeight = true;
        column->childForceExpandHeight = false;
        fitter = Add<ContentSizeFitter>(list);
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

        row = Make("row", &list->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1});
        line = Add<HorizontalLayoutGroup>(row);
        line->childControlWidth = line->childControlHeight = true;
        // Without expansion the children keep their preferred sizes and leave spare width in the
        // row. The alignment and expansion cases need that spare width to move something.
        line->childForceExpandWidth = line->childForceExpandHeight = false;
        spacer = Add<LayoutElement>(Make("spacer", &row->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
        spacer->preferredWidth = 30;
        spacer->preferredHeight = 20;
        RectTransform* l = Make("label", &row->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1});
        label = Add<Text>(l);
        // Two lines, so that line spacing has an effect, and a second run with its own size, so
        // that markup takes part in the measuring.
        label->text = "Gold\n<size=30>and gems</size>";
        label->fontSize = 40;
        RectTransform* i = Make("icon", &row->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1});
        icon = Add<Image>(i);
        // No shapes are needed: the layout takes the icon's size from the sprite's 64 by 64.
        icon->sprite = Sprite::FromShapes({}, {64, 64});

        RectTransform* g = Make("grid", &list->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1});
        grid = Add<GridLayoutGroup>(g);
        grid->cellSize = {90, 90};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        // Three cells in two columns need a second line. With three columns they fit on one, which
        // is what the constraint case relies on.
        grid->constraintCount = 2;
        Add<LayoutElement>(g)->preferredHeight = 200;
        for (int c = 0; c < 3; ++c) Make("cell", &g->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1});

        footer = Make("footer", &list->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1});
        Add<LayoutElement>(footer)->preferredHeight = 50;
        hidden = Make("hidden", &list->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1});
        // Counts for nothing while inactive. Once shown, it adds its 70 and one more gap of 10 to
        // the list.
        Add<LayoutElement>(hidden)->preferredHeight = 70;
        hidden->gameObject().SetActive(false);
        // Lets the layout settle, so that a test's first snapshot holds laid out rectangles and
        // not the starting sizes.
        Frame(2);
    }

    // World corners of every rectangle under the canvas, shown or not.
    Corners Snapshot() {
        Corners out;
        // A named std::function, because the lambda has to call itself. An object without a
        // rectangle adds no points, but its children are still visited.
        std::function<void(Transform&)> walk = [&](Transform& t) {
            if (RectTransform* rt = RectTransform::Of(t.gameObject())) {
                Vector3 c[4];
                rt->GetWorldCorners(c);
                out.points.insert(out.points.end(), c, c + 4);
            }
            for (Transform* child : t.children()) walk(*child);
        };
        walk(*root());
        return out;
    }
    // What a full pass over the whole canvas gives.
    Corners FullPass() {
        // This lays out the live canvas and not a copy, so a test must take the snapshot it wants
        // to compare before calling it.
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
        canvas->rectTransform().ApplyActive();
        return Snapshot();
    }
};

struct RelayoutCase {
    // Shown in failure traces and also turned into the test's name, so two cases must still differ
    // once everything but letters and digits is dropped.
    const char* what;
    std::function<void(RelayoutTest&)> change;
    // False where the group undoes the change; the frame must then end with the same corners as
    // before.
    bool moves = true;
};

// Chosen by index, and the suite's range follows the array's length, so a new entry is run without
// further edits. The fixture is built anew for each, so no case sees another's change.
const RelayoutCase kCases[] = {
    {"a label's text", [](RelayoutTest& t) { t.label->text = "Gold and gems"; }},
    {"a label's font size", [](RelayoutTest& t) { t.label->fontSize = 60; }},
    {"a label's line spacing", [](RelayoutTest& t) { t.label->lineSpacing = 1.5f; }},
    {"an icon's sprite", [](RelayoutTest& t) { t.icon->sprite = Sprite::FromShapes({}, {120, 100}); }},
    {"a layout element's preferred size", [](RelayoutTest& t) { t.spacer->preferredHeight = 90; }},
    {"a layout element leaving the layout", [](RelayoutTest& t) { t.spacer->ignoreLayout = true; }},
    {"a layout element switched off", [](RelayoutTest& t) { t.spacer->SetEnabled(false); }},
    {"a group's padding", [](RelayoutTest& t) { t.column->padding.top = 25; }},
    {"a group's spacing", [](RelayoutTest& t) { t.column->spacing = 40; }},
    {"a group's alignment", [](RelayoutTest& t) { t.line->childAlignment = TextAnchor::UpperRight; }},
    {"a group's expansion", [](RelayoutTest& t) { t.line->childForceExpandWidth = true; }},
    {"a grid's cell size", [](RelayoutTest& t) { t.grid->cellSize = {60, 40}; }},
    {"a grid's constraint", [](RelayoutTest& t) { t.grid->constraintCount = 3; }},
    {"a fitter's mode", [](RelayoutTest& t) { t.fitter->verticalFit = ContentSizeFitter::FitMode::MinSize; }},
    {"a row shown", [](RelayoutTest& t) { t.hidden->gameObject().SetActive(true); }},
    {"a row hidden", [](RelayoutTest& t) { t.row->gameObject().SetActive(false); }},
    {"rows re-ordered", [](RelayoutTest& t) { t.footer->transform().SetSiblingIndex(0); }},
    {"a row destroyed",
     [](RelayoutTest& t) {
         // The row is still there during the frame run here. The test's own frame is then the
         // first to start without it.
         Destroy(&t.row->gameObject());
         t.Frame();  // gone at the frame's end
     }},
    {"a row moved out of the list",
     [](RelayoutTest& t) { t.row->transform().SetParent(&t.panel->transform(), false); }},
    {"a row added by re-parenting",
     [](RelayoutTest& t) {
         // Both components are on the object before it enters the canvas, so the re-parenting
         // itself has to bring about the layout.
         GameObject* made = CreateGameObject("made");  // built outside the canvas, then moved in
         made->AddComponent<RectTransform>();
         made->AddComponent<LayoutElement>()->preferredHeight = 45;
         made->transform().SetParent(&t.list->transform(), false);
     }},
    {"a component added", [](RelayoutTest& t) { t.footer->gameObject().AddComponent<LayoutElement>()->minHeight = 80; }},
    {"the panel's anchors", [](RelayoutTest& t) { t.panel->SetAnchors({0.3f, 0.1f}, {0.7f, 0.9f}); }},
    {"a child's position in a group (the group puts it back)",
     [](RelayoutTest& t) { t.footer->SetAnchoredPosition({33, -44}); }, false},
    {"a child of a group moved through its Transform (the group puts it back)",
     [](RelayoutTest& t) { t.footer->transform().SetPosition({12, 34, 0}); }, false},
    {"the window's shape", [](RelayoutTest& t) { t.render.SetScreenSize(960, 540); }},
};

// RelayoutTest already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct EveryChange : RelayoutTest, ::testing::WithParamInterface<size_t> {};

TEST_P(EveryChange, IsLaidOutOnItsFrame) {
    const RelayoutCase& c = kCases[GetParam()];
    SCOPED_TRACE(c.what);
    const Corners before = Snapshot();
    c.change(*this);
    // A single frame, because the change must be laid out on the very next one and not some frames
    // later.
    Frame();
    const Corners laidOut = Snapshot();
    if (c.moves)
        EXPECT_NE(laidOut, before) << "the change moved nothing";
    else
        EXPECT_EQ(laidOut, before);
    // The forced pass stays in effect afterwards, so the frame that follows also shows that a full
    // layout is left alone.
    EXPECT_EQ(laidOut, FullPass()) << "the frame's layout is not a full pass's";
    Frame();
    EXPECT_EQ(Snapshot(), laidOut) << "the next frame moved it again";
}

INSTANTIATE_TEST_SUITE_P(Relayout, EveryChange, ::testing::Range<size_t>(0, std::size(kCases)),
                         [](const auto& info) {
                             // Test names may not hold spaces or apostrophes, so "a grid's
                             // constraint" becomes "agridsconstraint".
                             std::string name;
                             for (const char* p = kCases[info.param].what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST_F(RelayoutTest, AHiddenPanelChangedWhileHiddenIsLaidOutWhenShown) {
    panel->gameObject().SetActive(false);
    Frame();
    label->text = "A much longer label than before";
    spacer->preferredHeight = 120;
    // These frames run with the changes made but the panel still hidden. The changes must not be
    // forgotten by the time it is shown.
    Frame(2);
    panel->gameObject().SetActive(true);
    Frame();
    const Corners shown = Snapshot();
    EXPECT_EQ(shown, FullPass());
    // The spacer's new height of 120 must have reached the row; the bound leaves one unit for
    // rounding.
    EXPECT_GT(row->size().y, 119.f);
}

TEST_F(RelayoutTest, AnchorsMovedEveryFrameKeepTheChildrenInPlace) {
    panel->gameObject().AddComponent<AnchorSwing>();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Frame();
        const Corners laidOut = Snapshot();
        EXPECT_EQ(laidOut, FullPass());
        EXPECT_FLOAT_EQ(row->size().x, list->size().x) << "the row follows the list's width";
    }
}

TEST_F(RelayoutTest, ASteadyCanvasLaysNothingOut) {
    auto* counter = canvas->gameObject().AddComponent<PassCounter>();
    Frame();
    // Taken as a baseline because the number of passes needed to settle does not matter, just that
    // it stops growing.
    const int settled = counter->passes;
    EXPECT_GT(settled, 0);
    Frame(3);
    EXPECT_EQ(counter->passes, settled) << "nothing changed, yet the canvas laid out";
    label->text = label->text;  // the same value again changes nothing
    Frame();
    EXPECT_EQ(counter->passes, settled);
    label->text = "Silver";
    Frame();
    EXPECT_GT(counter->passes, settled) << "a new text must be laid out";
}
