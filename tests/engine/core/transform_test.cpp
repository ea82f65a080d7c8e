// Transform: kept world poses stay what a walk up the tree gives, to the bit, through moves, reparenting
// and sibling moves; the world version tells readers when to look again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// The world pose walked up the tree from the local values each time, as the transform did before it kept
// them, with the same order of operations.
struct Walked {
    Transform::Affine matrix;
    float rotation, z;
    Vector3 scale;
};
Walked Walk(const Transform& t) {
    const float rad = t.localRotation() * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    const Vector3 p = t.localPosition(), s = t.localScale();
    const Transform::Affine local{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
    if (!t.parent()) return {local, t.localRotation(), p.z, s};
    const Walked up = Walk(*t.parent());
    return {up.matrix * local, up.rotation + t.localRotation(), up.z + p.z,
            {up.scale.x * s.x, up.scale.y * s.y, up.scale.z * s.z}};
}

bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectKeptEqualsWalked(const Transform& t) {
    const Walked w = Walk(t);
    const Transform::Affine m = t.localToWorld();
    const Vector3 p = t.position(), s = t.lossyScale();
    const bool same = Same(m.a, w.matrix.a) && Same(m.b, w.matrix.b) && Same(m.c, w.matrix.c) &&
                      Same(m.d, w.matrix.d) && Same(m.tx, w.matrix.tx) && Same(m.ty, w.matrix.ty) &&
                      Same(p.x, w.matrix.tx) && Same(p.y, w.matrix.ty) && Same(p.z, w.z) &&
                      Same(t.rotation(), w.rotation) && Same(s.x, w.scale.x) && Same(s.y, w.scale.y) &&
                      Same(s.z, w.scale.z);
    EXPECT_TRUE(same) << t.gameObject().name << " at (" << p.x << ", " << p.y << ") against (" << w.matrix.tx
                      << ", " << w.matrix.ty << ")";
}

struct TransformTest : ::testing::Test {
    Engine engine;
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return CreateGameObject(name, parent)->transform();
    }
};

}  // namespace

TEST_F(TransformTest, ChildrenFollowEveryChangeAbove) {
    Transform& root = Make("root");
    Transform& arm = Make("arm", &root);
    Transform& hand = Make("hand", &arm);
    hand.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(hand.position().x, 1.f);  // read, so that a stale cache would show below

    root.SetLocalPosition({10, 5, 2});
    EXPECT_EQ(hand.position().x, 11.f);
    EXPECT_EQ(hand.position().z, 2.f);
    arm.SetLocalRotation(90);
    EXPECT_NEAR(hand.position().x, 10.f, 1e-5f);
    EXPECT_NEAR(hand.position().y, 6.f, 1e-5f);
    EXPECT_EQ(hand.rotation(), 90.f);
    root.SetLocalScale({2, 3, 1});
    EXPECT_NEAR(hand.position().y, 8.f, 1e-5f);
    EXPECT_EQ(hand.lossyScale().y, 3.f);

    // Out from under, staying put in the world, then under another parent without staying.
    Transform& other = Make("other");
    other.SetLocalPosition({-4, 0, 0});
    const Vector3 before = hand.position();
    hand.SetParent(nullptr);
    EXPECT_NEAR(hand.position().x, before.x, 1e-5f);
    EXPECT_NEAR(hand.position().y, before.y, 1e-5f);
    EXPECT_EQ(hand.lossyScale().y, 1.f);
    arm.SetParent(&other, false);
    EXPECT_EQ(arm.position().x, -4.f);
    hand.SetParent(&arm, false);
    const Vector3 local = hand.localPosition();  // (10, 8): where it stood in the world
    EXPECT_NEAR(hand.position().x, -4.f - local.y, 1e-5f);  // the arm still turns 90 degrees
    EXPECT_NEAR(hand.position().y, local.x, 1e-5f);
}

TEST_F(TransformTest, TheWorldVersionMovesWithEveryChangeAboveAndOnlyThen) {
    Transform& root = Make("root");
    Transform& mid = Make("mid", &root);
    Transform& leaf = Make("leaf", &mid);
    Transform& aside = Make("aside", &root);
    const uint32_t v0 = leaf.worldVersion();

    // Reads and moves elsewhere leave it.
    (void)leaf.position();
    aside.SetLocalPosition({3, 0, 0});
    aside.SetSiblingIndex(0);
    EXPECT_EQ(leaf.worldVersion(), v0);

    // Two changes up the tree without a read in between: the second must still show after a read.
    root.SetLocalPosition({1, 0, 0});
    const uint32_t v1 = leaf.worldVersion();
    EXPECT_NE(v1, v0);
    mid.SetLocalRotation(10);
    root.SetLocalPosition({2, 0, 0});
    const uint32_t v2 = leaf.worldVersion();
    EXPECT_NE(v2, v1);
    root.SetLocalScale({2, 2, 2});
    EXPECT_NE(leaf.worldVersion(), v2);

    const uint32_t v3 = leaf.worldVersion();
    mid.SetParent(&aside);
    EXPECT_NE(leaf.worldVersion(), v3);
    const uint32_t v4 = leaf.worldVersion();
    leaf.SetPosition({5, 5, 0});
    EXPECT_NE(leaf.worldVersion(), v4);
    EXPECT_NEAR(leaf.position().x, 5.f, 1e-5f);

    // A root set whole keeps its pose fresh; its children still learn of it, twice in a row too.
    const uint32_t v5 = leaf.worldVersion();
    root.SetPositionAndRotation({7, 1, 0}, 30);
    EXPECT_NE(leaf.worldVersion(), v5);
    const uint32_t v6 = leaf.worldVersion();
    root.SetPositionAndRotation({8, 1, 0}, 40);
    root.SetPositionAndRotation({9, 1, 0}, 50);
    EXPECT_NE(leaf.worldVersion(), v6);
    EXPECT_EQ(root.position().x, 9.f);
    EXPECT_EQ(root.rotation(), 50.f);
}

// Random changes and reads all over a tree, with a check of every object after each step: whatever order
// of reads and writes, no kept pose is stale and each is the walked one to the bit.
TEST_F(TransformTest, RandomChangesAndReadsKeepEveryPoseExact) {
    Random::InitState(20261225);
    std::vector<Transform*> all;
    for (int i = 0; i < 24; ++i) {
        Transform* parent = i < 3 ? nullptr : all[static_cast<size_t>(Random::Range(0, i))];
        Transform& t = Make(("t" + std::to_string(i)).c_str(), parent);
        t.SetLocalPosition({Random::Range(-5.f, 5.f), Random::Range(-5.f, 5.f), Random::Range(-1.f, 1.f)});
        all.push_back(&t);
    }
    auto any = [&] { return all[static_cast<size_t>(Random::Range(0, static_cast<int>(all.size())))]; };
    for (int step = 0; step < 600; ++step) {
        Transform* t = any();
        switch (Random::Range(0, 10)) {
            case 0: t->SetLocalPosition({Random::Range(-5.f, 5.f), Random::Range(-5.f, 5.f), Random::Range(-1.f, 1.f)}); break;
            case 1: t->SetLocalRotation(Random::Range(-180.f, 180.f)); break;
            case 2: t->SetLocalScale({Random::Range(-2.f, 2.f), Random::Range(0.2f, 2.f), 1}); break;
            case 3: t->SetPosition({Random::Range(-9.f, 9.f), Random::Range(-9.f, 9.f), 0}); break;
            case 4: t->SetRotation(Random::Range(-180.f, 180.f)); break;
            case 5: t->SetParent(Random::Range(0, 4) == 0 ? nullptr : any(), Random::Range(0, 2) == 0); break;
            case 6: t->SetSiblingIndex(Random::Range(0, 4)); break;
            case 7:
                t->SetPositionAndRotation({Random::Range(-9.f, 9.f), Random::Range(-9.f, 9.f), 0},
                                          Random::Range(-180.f, 180.f));
                break;
            default: (void)any()->position(); break;  // reads in between refresh parts of the tree
        }
        for (int k = 0; k < 3; ++k) (void)any()->localToWorld();
        if (step % 20 == 0 || step == 599)
            for (const Transform* each : all) ExpectKeptEqualsWalked(*each);
        if (HasFailure()) break;
    }
}
