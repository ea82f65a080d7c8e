// A running hero whose arms sweep through an aim window, with the line bouncing off metal, allocates
// nothing per frame. Counted by tests/support/AllocationCounter.h (in this one file of the program).
#include "tests/support/AllocationCounter.h"

#include "tests/game/player/HeroFixture.h"

using HeroAllocationTest = HeroFixture;

TEST_F(HeroAllocationTest, RunningAndAimingAllocateNothing) {
    Ground();
    Wall("Metal", {6, 3}, {0.4f, 6});
    Place({0, 0});
    hero->StartMove();
    AimTime window;
    window.endTime = 100;
    window.startAngle = -20;
    window.aimSpeed = 15;
    Aim().StartAim(&window);
    Frames(60);  // the first frames of every animation and query settle their buffers
    allocation_counter::Start();
    Frames(60);
    const long allocations = allocation_counter::Stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_GE(Line().positionCount(), 2);
    EXPECT_GT(HeroPosition().x, 3);
}
