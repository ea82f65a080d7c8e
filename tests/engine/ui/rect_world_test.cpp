// A rectangle's world corners follow its parent's rectangle changes at once: the kept world poses of the
// children are let go by every write the rectangles make to their transforms.
#include "ui_fixture.h"

using namespace ui_test;

namespace {
void ExpectRect(const Rect& r, Rect want, const char* step) {
    EXPECT_NEAR(r.x, want.x, 1e-3f) << step;
    EXPECT_NEAR(r.y, want.y, 1e-3f) << step;
    EXPECT_NEAR(r.width, want.width, 1e-3f) << step;
    EXPECT_NEAR(r.height, want.height, 1e-3f) << step;
}
}  // namespace

TEST_F(UITest, ChildCornersFollowEveryChangeOfTheParentRectangle) {
    RectTransform* panel = MakeAt("panel", {540, 960}, {400, 200});
    RectTransform* badge = Make("badge", &panel->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 40});
    // Each read keeps the poses, so a change that fails to let them go shows at the next one.
    ExpectRect(ScreenRect(*badge), {350, 510, 20, 20}, "placed");
    panel->SetSizeDelta({600, 200});
    ExpectRect(ScreenRect(*badge), {400, 510, 20, 20}, "panel widened");
    panel->SetAnchoredPosition({540, 1060});
    ExpectRect(ScreenRect(*badge), {400, 560, 20, 20}, "panel moved up");
    panel->transform().SetLocalScale({2, 2, 1});
    ExpectRect(ScreenRect(*badge), {530, 590, 40, 40}, "panel scaled about its centre");
    Frame();
    ExpectRect(ScreenRect(*badge), {530, 590, 40, 40}, "after a layout pass");
}
