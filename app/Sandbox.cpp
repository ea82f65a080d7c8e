#include "app/Sandbox.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace app {
namespace {
// Casts a ray down the middle every second and counts what it hits.
struct RayProbe : Component {
    SandboxStats* stats = nullptr;
    float next = 0;
    void Update() override {
        if (Time::time < next) return;
        next = Time::time + 1.f;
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

GameObject* StaticBox(Scene& scene, const char* name, Vector2 pos, Vector2 size) {
    GameObject* go = scene.CreateGameObject(name);
    go->tag = "Ground";
    go->transform().SetPosition(pos);
    go->AddComponent<BoxCollider2D>(size);
    return go;
}
}  // namespace

void BuildSandbox(Scene& scene, SandboxStats& stats, int bodies) {
    StaticBox(scene, "Ground", {0, -8}, {20, 1});
    StaticBox(scene, "WallLeft", {-9.5f, 0}, {1, 16});
    StaticBox(scene, "WallRight", {9.5f, 0}, {1, 16});
    for (int i = 0; i < bodies; ++i) {
        GameObject* go = scene.CreateGameObject(Format("Body{0:00}", i));
        go->transform().SetPosition(Vector2{Random::Range(-7.f, 7.f), 2.f + static_cast<float>(i) * 0.6f});
        go->transform().SetLocalRotation(Random::Range(0.f, 90.f));
        go->AddComponent<RigidBody2D>();
        if (i % 2 == 0) go->AddComponent<BoxCollider2D>(Vector2{0.8f, 0.8f});
        else go->AddComponent<CircleCollider2D>(0.45f);
        go->AddComponent<CollisionCounter>()->stats = &stats;
    }
    scene.CreateGameObject("RayProbe")->AddComponent<RayProbe>()->stats = &stats;
}

}  // namespace app
