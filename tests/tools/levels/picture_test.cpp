// The author's picture of a level: each thing is where the file puts it, in its own colour, and an
// aim window's sweep covers the arc the gun travels, not just its first direction.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "game/levelflow/LevelFile.h"
#include "tools/levels/LevelPicture.h"

namespace {

using namespace levelpicture;

// Compares red, green and blue separately, and a difference equal to the tolerance still passes;
// no other channel is looked at.
bool Near(Rgba a, Rgba b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class Picture : public testing::Test {
protected:
    // Loaded afresh for each test, since gtest builds a new fixture object every time. It is empty
    // if loading fails, so a test asserts it before anything dereferences it.
    std::optional<LevelRecord> level = LevelFile::Load(KORVANE_SOURCE_DIR, "tests/game/levels/sample.json");

    // Maps through the frame of the fixture's own level, so the canvas must be drawn from that
    // same level.
    Rgba At(const Canvas& c, engine::Vector2 world) const {
        const engine::Vector2 px = FrameOf(*level).ToPixel(world);
        return c.At(static_cast<int>(px.x), static_cast<int>(px.y));
    }
};

TEST_F(Picture, FiguresPropsAndMarkersStandWhereTheFileSays) {
    ASSERT_TRUE(level);
    const Canvas c = Draw(*level);
    const ActionTriggerRecord& first = level->actionTriggers.front();
    ASSERT_FALSE(first.enemies.empty());
    // Enemy positions are offsets from their trigger, so the two are added; the extra 0.7 moves
    // the sample up onto the body.
    const engine::Vector2 enemy{first.position.x + first.enemies[0].position.x,
                                first.position.y + first.enemies[0].position.y + 0.7f};
    EXPECT_TRUE(Near(At(c, enemy), colours::kEnemy)) << "enemy body";
    ASSERT_FALSE(level->checkpoints.empty());
    const CheckpointRecord& cp = level->checkpoints.front();
    EXPECT_TRUE(Near(At(c, {cp.position.x + 2, -1}), colours::kGround));
    const Rgba booth = At(c, {cp.position.x - 0.5f, cp.position.y - cp.size.y / 2 + 1.8f});
    EXPECT_GT(booth.b, booth.r + 60) << "checkpoint booth";
    const MarkerRecord& shop = level->shopPosition;
    const Rgba stall = At(c, {shop.position.x + 1.1f, shop.position.y - shop.size.y / 2 + 0.3f});
    // Red and blue must on average exceed green by more than 40: (200, 100, 180) passes, as 380 >
    // 280.
    EXPECT_GT(stall.r + stall.b, 2 * stall.g + 80) << "shop";
    for (const TankRecord& t : level->tanks) EXPECT_TRUE(Near(At(c, t.position), colours::kTank)) << t.name;
}

TEST_F(Picture, ASweepFillsTheArcItTravels) {
    ASSERT_TRUE(level);
    // One action alone with one window sweeping from 0 to 90 degrees, hero facing right.
    LevelRecord one = *level;
    // Works on a copy, which keeps just the first action.
    one.actionTriggers.resize(1);
    ActionTriggerRecord& t = one.actionTriggers[0];
    t.enemies.clear();
    t.hostages.clear();
    t.isFlipWhenPlayAction = false;
    AimTime a;
    a.startTime = 0;
    a.endTime = 1;
    a.startAngle = 0;
    a.aimSpeed = 90;
    // One second at 90 degrees per second from angle 0 ends at 90 degrees.
    t.aimTimes = {a};
    one.tanks.clear();
    one.weights.clear();
    one.boss.reset();
    const Canvas c = Draw(one);
    // The frame comes from the trimmed copy, because At would use the untrimmed level's.
    const Frame f = FrameOf(one);
    const engine::Vector2 shoulder{t.position.x, t.position.y - t.size.y / 2 + 1.3f};
    auto at = [&](float deg, float r) {
        const float rad = deg * 3.14159265f / 180;
        // At 45 degrees and radius 6 this samples about 4.24 right of and 4.24 above the shoulder.
        const engine::Vector2 px = f.ToPixel({shoulder.x + std::cos(rad) * r, shoulder.y + std::sin(rad) * r});
        return c.At(static_cast<int>(px.x), static_cast<int>(px.y));
    };
    const Rgba sky = colours::kSky;
    EXPECT_FALSE(Near(at(45, 6), sky)) << "inside the arc";
    // A picture of the first direction alone, at 0 degrees, would leave sky here.
    EXPECT_FALSE(Near(at(80, 6), sky)) << "near its end";
    EXPECT_TRUE(Near(at(135, 6), sky, 30)) << "behind him";
    EXPECT_TRUE(Near(at(45, 11), sky, 30)) << "beyond the reach drawn";
}

TEST_F(Picture, IsWrittenAsAPng) {
    ASSERT_TRUE(level);
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "korvane-picture-test.png";
    ASSERT_TRUE(Draw(*level).SavePng(out));
    EXPECT_GT(std::filesystem::file_size(out), 1000u);
    std::filesystem::remove(out);
    // The parent folder does not exist, so the save must report failure through its result.
    EXPECT_FALSE(Draw(*level).SavePng("/nonexistent-folder/x.png"));
}

}  // namespace
