// Layout groups and fitters: where children go, what sizes they get, and when.
#include "ui_fixture.h"

using namespace ui_test;

namespace {

// A child's left and top edges measured from its parent's top-left corner, and its size.
Rect InParent(const RectTransform& child) {
    // Y grows upwards here and each rect is measured from its own pivot, so the top edge has to be
    // turned round. For child "a" of the first test the parent's rect is {0, -200, 600, 200}, the
    // child's is {-50, -25, 100, 50} and its position is (60, -45): left = 60 - 50 - 0 = 10, top =
    // 0 - (-45 - 25 + 50) = 20. Scale and rotation are not taken into account.
    const Rect parent = child.parentRect()->rect();
    const Rect r = child.rect();
    const Vector3 p = child.transform().localPosition();
    const float left = p.x + r.x - parent.x;
    const float top = (parent.y + parent.height) - (p.y + r.y + r.height);
    return {left, top, r.width, r.height};
}

}  // namespace

struct LayoutTest : UITest {
    RectTransform* group = nullptr;
    RectTransform* Child(const std::string& name, Vector2 size) {
        return Make(name, &group->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    }
    // Anchored and pivoted at the top left, so a group resized by a fitter grows to the right and
    // downwards while its top-left corner stays put.
    void MakeGroup(Vector2 size) { group = Make("group", root(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, size); }
};

TEST_F(LayoutTest, HorizontalGroupLinesChildrenUpWithPaddingAndSpacing) {
    MakeGroup({600, 200});
    auto* h = Add<HorizontalLayoutGroup>(group);
    // The order is left, right, top, bottom: "a" starts at 10, 20, and "b" at 10 + 100 + 5 = 115.
    h->padding = {10, 0, 20, 0};
    h->spacing = 5;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    RectTransform* a = Child("a", {100, 50});
    RectTransform* b = Child("b", {60, 80});
    Frame();
    ExpectRectNear(InParent(*a), {10, 20, 100, 50});
    ExpectRectNear(InParent(*b), {115, 20, 60, 80});
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*group, 0), 10 + 100 + 5 + 60);
    // Across the row the tallest child counts, not the sum: 80 from "b" plus the top padding of
    // 20.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*group, 1), 20 + 80);
}

TEST_F(LayoutTest, ChildAlignmentPlacesTheRowInTheSpareRoom) {
    struct Case {
        TextAnchor alignment;
        float left, top;  // of a 100 x 50 child in a 400 x 200 group
    };
    // The spare room is 400 - 100 = 300 wide and 200 - 50 = 150 high; the centre takes half of
    // each as its offset, the lower right all of it.
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                          {TextAnchor::MiddleCenter, 150, 75},
                          {TextAnchor::LowerRight, 300, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        MakeGroup({400, 200});
        auto* h = Add<HorizontalLayoutGroup>(group);
        h->childForceExpandWidth = h->childForceExpandHeight = false;
        h->childAlignment = c.alignment;
        RectTransform* child = Child("child", {100, 50});
        canvas->UpdateLayout();
        ExpectRectNear(InParent(*child), {c.left, c.top, 100, 50});
        // The next case overwrites the group pointer, so the old group is hidden while it can
        // still be reached and takes no part in later layouts.
        group->gameObject().SetActive(false);
    }
}

TEST_F(LayoutTest, ControlledChildrenShareTheSpareWidthByFlexibility) {
    MakeGroup({420, 100});
    auto* h = Add<HorizontalLayoutGroup>(group);
    h->spacing = 20;
    h->childControlWidth = h->childControlHeight = true;
    // With forced expansion off, the spare width goes by flexibleWidth alone, so "fixed" stays at
    // its preferred 100.
    h->childForceExpandWidth = false;
    RectTransform* fixed = Child("fixed", {10, 10});
    auto* fe = Add<LayoutElement>(fixed);
    fe->preferredWidth = 100;
    RectTransform* wide = Child("wide", {10, 10});
    auto* we = Add<LayoutElement>(wide);
    we->preferredWidth = 50;
    we->flexibleWidth = 1;
    RectTransform* skipped = Child("skipped", {10, 10});
    // It adds neither width nor spacing: the spare room is 420 - 20 - 100 - 50 = 250, with a
    // single gap taken off.
    Add<LayoutElement>(skipped)->ignoreLayout = true;
    Frame();
    ExpectRectNear(InParent(*fixed), {0, 0, 100, 100});
    ExpectRectNear(InParent(*wide), {120, 0, 300, 100});  // 50 preferred + all 250 spare
    EXPECT_FLOAT_EQ(skipped->size().x, 10) << "a child that ignores layout keeps its own size";
}

TEST_F(LayoutTest, GridFillsRowsOfItsColumnCount) {
    MakeGroup({1000, 10});
    auto* grid = Add<GridLayoutGroup>(group);
    grid->cellSize = {100, 120};
    grid->spacing = {10, 20};
    grid->padding = {5, 5, 8, 8};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* fitter = Add<ContentSizeFitter>(group);
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    // The 1 x 1 size is a throwaway, since the grid gives each child its cellSize.
    for (int i = 0; i < 7; ++i) cells.push_back(Child("cell" + std::to_string(i), {1, 1}));
    Frame();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // A step is cell plus spacing, 110 across and 140 down, and i / 3 is whole-number
        // division. Cell 5 is in column 2 of row 1, at 5 + 220 = 225 and 8 + 140 = 148.
        ExpectRectNear(InParent(*cells[i]), {5 + 110.f * (i % 3), 8 + 140.f * (i / 3), 100, 120});
    }
    EXPECT_FLOAT_EQ(group->size().y, 8 + 3 * 120 + 2 * 20 + 8) << "three rows, fitted";
}

TEST_F(LayoutTest, ForcedRebuildPlacesANewChildAtOnce) {
    // A list filled by code is read back before the next frame (a snapping list goes to an item at once).
    MakeGroup({10, 300});
    auto* h = Add<HorizontalLayoutGroup>(group);
    h->spacing = 10;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    auto* fitter = Add<ContentSizeFitter>(group);
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Child("first", {200, 300});
    Frame();
    EXPECT_FLOAT_EQ(group->size().x, 200);

    RectTransform* second = Child("second", {150, 300});
    EXPECT_FLOAT_EQ(group->size().x, 200) << "not laid out yet";
    // The fitter's new width is 200 + 10 + 150 = 360, and the second child starts after the first
    // one and the gap, at 210.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
    EXPECT_FLOAT_EQ(group->size().x, 360);
    ExpectRectNear(InParent(*second), {210, 0, 150, 300});

    Child("third", {100, 300});
    Frame();
    EXPECT_FLOAT_EQ(group->size().x, 470) << "the canvas lays out every frame anyway";
}

TEST_F(LayoutTest, NestedGroupsAndFittersSizeAScrollList) {
    // A vertical list of rows; each row is a horizontal group sized by its text.
    MakeGroup({500, 10});
    auto* v = Add<VerticalLayoutGroup>(group);
    v->spacing = 4;
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandHeight = false;
    // The height is built from the inside out: the text sizes its label, the labels plus padding
    // size the rows, and the rows plus spacing size the list. A single Frame has to settle all
    // three levels.
    Add<ContentSizeFitter>(group)->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    float rowsHeight = 0;
    for (int i = 0; i < 3; ++i) {
        RectTransform* row = Child("row" + std::to_string(i), {1, 1});
        auto* h = Add<HorizontalLayoutGroup>(row);
        h->padding = {0, 0, 6, 6};
        h->childControlWidth = h->childControlHeight = true;
        RectTransform* label = Make("label", &row->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1});
        auto* text = Add<Text>(label);
        text->text = std::string(static_cast<size_t>(i + 1), 'W');
        text->fontSize = 40;
        // Measured after the string and font size are set, as both affect the result; the 12 is
        // the row's top and bottom padding of 6 each.
        rowsHeight += text->Measure(0).y + 12;
    }
    Frame();
    EXPECT_NEAR(group->size().y, rowsHeight + 2 * 4, 0.01f);
    RectTransform* last = group->transform().Find("row2")->gameObject().GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(last->size().x, 500) << "rows take the list's width";
}
