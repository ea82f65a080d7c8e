// Ray casts and circle overlaps: what they hit, in which order, through which masks.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Fires rays and circle overlaps at three boxes on the positive x axis and checks what comes back.
// SetUp gives Box a centre and a full size, so metal spans x 1.75 to 2.25, enemy 3.25 to 3.75 and
// ground 4.5 to 5.5. The expected distances below are those left faces seen from the origin;
// moving a box means reworking them. Enemy is the one trigger, and each box has its own layer so
// that masks can pick it out. Queries go through static Physics2D calls, while the drawing test
// reads the recorded rays and shapes back from the fixture's world.
struct Queries : PhysicsTest {
    static constexpr int kGround = 8, kMetal = 9, kEnemy = 10;
    GameObject* ground = nullptr;
    GameObject* metal = nullptr;
    GameObject* enemy = nullptr;
    void SetUp() override {
        ground = Box("ground", {5, 0}, {1, 4});
        ground->SetLayer(kGround);
        metal = Box("metal", {2, 0}, {0.5f, 4});
        metal->SetLayer(kMetal);
        enemy = Box("enemy", {3.5f, 0}, {0.5f, 1}, true);
        enemy->SetLayer(kEnemy);
    }
};

TEST_F(Queries, RaycastReportsTheFirstHit) {
    // The direction has length 2, yet distance stays in world units: the hit is at 1.75, and
    // fraction is 1.75 / 10 = 0.175 of the ray's length.
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "metal");
    EXPECT_NEAR(hit.point.x, 1.75f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.75f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.175f, 1e-4f);
    // The box has no rigid body, so the hit gives null here and the transform comes from the
    // collider's own object.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_EQ(hit.transform(), &metal->transform());
}

TEST_F(Queries, RaycastHonoursTheMaskTheLengthAndTriggers) {
    const uint32_t groundOnly = LayerMask::Of(kGround);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, groundOnly).collider->gameObject().name, "ground");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4, groundOnly));  // ground starts at 4.5
    // All three boxes lie at positive x, so a ray to the left meets nothing. The two checks after
    // it cover a zero direction and a zero length, which both count as a miss.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 0));

    const uint32_t enemyOrGround = LayerMask::Of(kEnemy) | groundOnly;
    // Both layers are in the mask, so the nearer face wins: enemy at 3.25 before ground at 4.5.
    // Metal is nearer still but masked out.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, enemyOrGround).collider->gameObject().name, "enemy");
    // With triggers switched off, the same ray passes through enemy and goes on to ground.
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, enemyOrGround).collider->gameObject().name, "ground");
}

TEST_F(Queries, RaycastAllIsOrderedByDistance) {
    const auto& hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 10, Physics2D::AllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, metal->GetComponent<Collider2D>());
    EXPECT_EQ(hits[1].collider, enemy->GetComponent<Collider2D>());
    EXPECT_EQ(hits[2].collider, ground->GetComponent<Collider2D>());
    EXPECT_NEAR(hits[1].distance, 3.25f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 4.5f, 1e-4f);

    // From inside the metal the ray does not hit the metal.
    std::vector<RaycastHit2D> out;
    // This overload fills the caller's vector and returns the number of hits. The origin {2, 0}
    // lies within metal's 1.75 to 2.25, so only ground is counted although the mask admits both.
    EXPECT_EQ(Physics2D::RaycastAll({2, 0}, {1, 0}, 10, LayerMask::Of(kMetal) | LayerMask::Of(kGround), out), 1);
    EXPECT_EQ(out[0].collider->gameObject().name, "ground");
}

TEST_F(Queries, AColliderOfSeveralPiecesIsHitOnce) {
    GameObject* zigzag = Object("zigzag", {0, 3});
    // In world space the points are (-1, 2), (0, 4), (1, 2) and (2, 4). A ray along y = 3 crosses
    // the three segments at x = -0.5, 0.5 and 1.5, and passes above the boxes, whose tops reach y
    // = 2 at most.
    zigzag->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{-1, -1}, {0, 1}, {1, -1}, {2, 1}});
    const auto& hits = Physics2D::RaycastAll({-2, 3}, {1, 0}, 10, Physics2D::AllLayers);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.x, -0.5f, 1e-4f);  // the nearest of its three crossings
}

TEST_F(Queries, OverlapCircleAllFindsWhatTouchesTheCircle) {
    auto names = [](const std::vector<Collider2D*>& found) {
        std::vector<std::string> n;
        for (Collider2D* c : found) n.push_back(c->gameObject().name);
        // Sorted so that the checks do not depend on the order in which the overlap finds
        // colliders.
        std::sort(n.begin(), n.end());
        return n;
    };
    // Radius 0.3 covers x 3.2 to 3.8, enemy alone. Radius 1.3 covers 2.2 to 4.8, which reaches
    // past metal's right face at 2.25 and ground's left face at 4.5.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({3.5f, 0}, 0.3f)), (std::vector<std::string>{"enemy"}));
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({3.5f, 0}, 1.3f)), (std::vector<std::string>{"enemy", "ground", "metal"}));
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({3.5f, 0}, 1.3f, LayerMask::Of(kEnemy))), (std::vector<std::string>{"enemy"}));
    // Inside the circle's box but not the circle: a corner.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({4.5f - 0.8f, 2.0f + 0.8f}, 1.0f, LayerMask::Of(kGround)).empty());
    // The centre lies inside enemy, but a circle of radius zero still finds nothing.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({3.5f, 0}, 0).empty());
}

TEST_F(Queries, QueriesSeeObjectsWhereTheyAreNow) {
    metal->transform().SetPosition({-2, 0});  // no step since
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10).collider->gameObject().name, "enemy");
    GameObject* fresh = Box("fresh", {1, 0}, {0.2f, 0.2f});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10).collider->gameObject().name, "fresh");
    // Deactivating takes the collider out of the very next query, again without a step, so enemy
    // is first once more.
    fresh->SetActive(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10).collider->gameObject().name, "enemy");
}

TEST_F(Queries, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    LayerMask::SetLayerName(kGround, "Ground");
    LayerMask::SetLayerName(kMetal, "Metal");
    EXPECT_EQ(LayerMask::LayerToName(kGround), "Ground");
    // A name that no layer has adds no bit to the mask.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Metal", "Nothing"}), LayerMask::Of(kGround) | LayerMask::Of(kMetal));
    // Layer masks have 32 bits, so 40 is no layer; the answer is an empty name rather than a
    // failure.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // The names are static state, so they are dropped here before they can reach another test.
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);

    // The default mask leaves out "Ignore Raycast".
    metal->SetLayer(2);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject().name, "enemy");
}

TEST_F(Queries, RaysAndCollidersAreThereToDraw) {
    Physics2D::Raycast({0, 0}, {1, 0}, 10);
    Physics2D::Raycast({0, 0}, {0, 1}, 3);
    std::vector<DebugRay> rays;
    world.ForEachRay([&](const DebugRay& r) { rays.push_back(r); });
    ASSERT_EQ(rays.size(), 2u);
    EXPECT_TRUE(rays[0].hit);
    // A ray that hits ends at the hit point, one that misses at its full length: here (0, 3).
    EXPECT_NEAR(rays[0].end.x, 1.75f, 1e-4f);
    EXPECT_FALSE(rays[1].hit);
    EXPECT_NEAR(rays[1].end.y, 3.f, 1e-4f);
    // Length 1 stops short of metal at 1.75. The 100 rays come on top of the earlier two, and the
    // count below shows that the store is capped at kDebugRays.
    for (int i = 0; i < 100; ++i) Physics2D::Raycast({0, 0}, {1, 0}, 1);
    rays.clear();
    world.ForEachRay([&](const DebugRay& r) { rays.push_back(r); });
    EXPECT_EQ(rays.size(), PhysicsWorld::kDebugRays);

    int triggers = 0, solids = 0;
    world.ForEachCollider([&](const ColliderDebugShape& s) {
        EXPECT_EQ(s.kind, ColliderDebugShape::Kind::Polygon);
        EXPECT_EQ(s.count, 4);
        (s.isTrigger ? triggers : solids)++;
        if (s.collider == enemy->GetComponent<Collider2D>()) {
            float right = -1e9f;
            // Takes the rightmost corner. Enemy's centre 3.5 plus half its width 0.25 gives 3.75,
            // which shows that the points are in world space.
            for (int i = 0; i < s.count; ++i) right = std::max(right, s.points[static_cast<size_t>(i)].x);
            EXPECT_NEAR(right, 3.75f, 1e-4f);
        }
    });
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(solids, 2);
}

}  // namespace
}  // namespace physics_test
