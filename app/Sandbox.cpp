/*
 * Fills a scene with a camera, a ground, two walls and falling bodies, whose components then
 * gather figures while it runs. The caller's SandboxStats is shared by pointer: the counter on
 * each body adds to the collisions and a single probe adds to the ray hits, so the stats must
 * outlive those components. Positions and rotations come from the global Random, so its seed
 * decides the starting layout.
 */
#include "app/Sandbox.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

using namespace engine;

namespace app {
namespace {
// Casts a ray down the middle every second and counts what it hits.
struct RayProbe : Component {
    // Null until BuildSandbox sets it right after adding the component; it must be set before the
    // first hit.
    SandboxStats* stats = nullptr;
    float next = 0;
    void Update() override {
        if (Time::time < next) return;
        // Counted from the current time and not from the missed moment, so a long frame causes one
        // cast and no burst to catch up. As next starts at 0, the first Update casts at once.
        next = Time::time + 1.f;
        // From y 12 the ray reaches down to y -18, past the ground at y -8, so it can hit the
        // ground when no body is in the way.
        RaycastHit2D hit = Physics2D::Raycast({0, 12}, {0, -1}, 30.f, Physics2D::AllLayers);
        if (hit) {
            ++stats->rayHits;
            Log::Info(Format("Ray hit {0} at {1:0.00}", hit.collider->gameObject().name, hit.point.y));
        }
    }
};

struct CollisionCounter : Component {
    SandboxStats* stats = nullptr;
    void OnCollisionEnter2D(const Collision2D&) override { ++stats->collisions; }
};

VectorShape Rounded(Vector2 size, Color top, Color bottom) {
    VectorShape s;
    s.kind = ShapeKind::RoundedRect;
    s.size = size;
    // A fifth of the shorter side keeps the corners in proportion and below half of either side:
    // 0.16 for a 0.8 box, 0.2 for the 11 by 1 ground.
    s.cornerRadius = std::min(size.x, size.y) * 0.2f;
    s.color = bottom;
    s.gradient = true;
    s.gradientTo = top;
    s.outline = Color::Hex(0x1b1f2a);
    s.outlineWidth = 0.05f;
    return s;
}

// No RigidBody2D is added, which is what keeps the box in place. Collider and picture share one
// size, so they stay matched.
GameObject* StaticBox(Scene& scene, const char* name, Vector2 pos, Vector2 size) {
    GameObject* go = scene.CreateGameObject(name);
    go->tag = "Ground";
    go->transform().SetPosition(pos);
    go->AddComponent<BoxCollider2D>(size);
    go->AddComponent<SpriteRenderer>()->shapes.push_back(Rounded(size, Color::Hex(0x6b7a8f), Color::Hex(0x3d4656)));
    return go;
}
}  // namespace

void BuildSandbox(Scene& scene, SandboxStats& stats, int bodies) {
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 9;
    camera->backgroundColor = Color::Hex(0x16213e);

    StaticBox(scene, "Ground", {0, -8}, {11, 1});
    StaticBox(scene, "WallLeft", {-5.f, 0}, {0.5f, 16});
    StaticBox(scene, "WallRight", {5.f, 0}, {0.5f, 16});
    for (int i = 0; i < bodies; ++i) {
        GameObject* go = scene.CreateGameObject(Format("Body{0:00}", i));
        // The x range stays inside the walls at -5 and 5. Each body starts 0.6 higher than the one
        // before, from 2 for the first to 25.4 for the fortieth, so they arrive one after another.
        go->transform().SetPosition(Vector2{Random::Range(-4.f, 4.f), 2.f + static_cast<float>(i) * 0.6f});
        go->transform().SetLocalRotation(Random::Range(0.f, 90.f));
        go->AddComponent<RigidBody2D>();
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->sortingOrder = 1;
        // Colour repeats every three bodies and shape every two, so the same pair returns after
        // six.
        Color warm = Color::Hex(i % 3 == 0 ? 0xe94560 : i % 3 == 1 ? 0xf5a623 : 0x4ecca3);
        if (i % 2 == 0) {
            go->AddComponent<BoxCollider2D>(Vector2{0.8f, 0.8f});
            sprite->shapes.push_back(Rounded({0.8f, 0.8f}, warm, Color::Lerp(warm, Color::Black(), 0.35f)));
        } else {
            go->AddComponent<CircleCollider2D>(0.45f);
            VectorShape ball;
            ball.kind = ShapeKind::Circle;
            ball.radius = 0.45f;
            ball.color = Color::Lerp(warm, Color::Black(), 0.3f);
            ball.gradient = true;
            ball.gradientTo = warm;
            ball.outline = Color::Hex(0x1b1f2a);
            ball.outlineWidth = 0.05f;
            sprite->shapes.push_back(ball);
        }
        go->AddComponent<CollisionCounter>()->stats = &stats;
    }
    scene.CreateGameObject("RayProbe")->AddComponent<RayProbe>()->stats = &stats;
}

}  // namespace app
