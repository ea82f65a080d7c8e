// One engine frame against raw Box2D stepping the same world, measured side by side in one run.
//
// The scene: an arena of four bouncy walls, 300 dynamic bodies (circles and boxes), 50 bullets and
// 40 static triggers, no gravity, so that everything keeps moving and colliding. The engine side
// adds what the game adds: components with Update hooks and contact replies, two routines, the
// pose sync both ways and the contact dispatch. The raw side is a b2World built directly with the
// same bodies, with the engine's defaults for what the scene does not set (a body's angular drag), and
// stepped the same way, kicks included. Both run the same number of frames from the same start, and the
// runs alternate (engine, raw, engine, raw, ...) so that both sides meet the same machine. Printed at the
// end: engine frame / raw step, fastest run against fastest run (target <= 1.10), and for how many frames
// the two worlds stayed the same to the bit when stepped together (all of them: Box2D does the same work
// on both sides, so the ratio is the engine's own cost).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

constexpr int kDynamic = 300, kBullets = 50, kTriggers = 40;
constexpr int kFrames = 3000;  // 60 s of game time
constexpr int kKickEvery = 25;  // frames (0.5 s)
constexpr float kHalfW = 20, kHalfH = 12;

// The same numbers for both sides.
struct Lcg {
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

struct BodyLayout {
    bool bullet, circle;
    Vector2 position, velocity;
    float size;
};
struct SceneLayout {
    std::vector<BodyLayout> bodies;
    std::vector<Vector2> triggers;
};

SceneLayout MakeLayout() {
    SceneLayout layout;
    Lcg rng{12345};
    for (int i = 0; i < kDynamic; ++i) {
        const int col = i % 25, row = i / 25;  // a grid, so nothing starts overlapping
        const bool circle = i % 2 == 0;
        layout.bodies.push_back({false, circle, {-18.f + col * 1.5f, -10.f + row * 1.6f},
                               {rng.Range(-6, 6), rng.Range(-6, 6)}, circle ? 0.25f : 0.45f});
    }
    for (int i = 0; i < kBullets; ++i) {
        const float a = rng.Range(0, 2 * kPi);
        layout.bodies.push_back({true, true, {-18.f + (i % 25) * 1.5f + 0.75f, -10.2f + (i / 25) * 9.6f},
                               {40 * std::cos(a), 40 * std::sin(a)}, 0.05f});
    }
    for (int i = 0; i < kTriggers; ++i) layout.triggers.push_back({-17.25f + (i % 10) * 3.8f, -8.4f + (i / 10) * 4.8f});
    return layout;
}

const Vector2 kWalls[4][2] = {{{-kHalfW, 0}, {0.3f, 2 * kHalfH}},
                              {{kHalfW, 0}, {0.3f, 2 * kHalfH}},
                              {{0, -kHalfH}, {2 * kHalfW, 0.3f}},
                              {{0, kHalfH}, {2 * kHalfW, 0.3f}}};

// ---- The engine side ----

int g_sink = 0;

struct Mover : Component {
    RigidBody2D* rb = nullptr;
    float travelled = 0;
    void Start() override { rb = GetComponent<RigidBody2D>(); }
    void Update() override { travelled += rb->velocity().sqrMagnitude() * Time::deltaTime; }
    void OnCollisionEnter2D(const Collision2D& c) override { g_sink += c.normal.x > 0; }
};

struct Shot : Component {
    float life = 5;
    void Update() override {
        life -= Time::deltaTime;
        if (life < 0) life = 5;
    }
    void OnTriggerEnter2D(Collider2D& other) override { g_sink += other.isTrigger(); }
    void OnCollisionEnter2D(const Collision2D&) override { ++g_sink; }
};

struct Zone : Component {
    int entered = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++entered; }
};

struct Director : Component {
    std::vector<RigidBody2D*> bodies;
    Lcg rng{777};
    int frames = 0;
    void Start() override {
        StartRoutine(Kicks());
        StartRoutine(Count());
    }
    Routine Kicks() {
        for (;;) {
            // Counted in frames: game seconds summed in floating point would drift off the raw side's frames.
            for (int i = 0; i < kKickEvery; ++i) co_await NextFrame();
            RigidBody2D* b = bodies[static_cast<size_t>(rng.Next() * kDynamic) % kDynamic];
            b->AddForce({rng.Range(-2, 2), rng.Range(-2, 2)}, ForceMode2D::Impulse);
        }
    }
    Routine Count() {
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    }
};

// The bodies, in the order the layout lists them.
std::vector<RigidBody2D*> BuildEngineScene(const SceneLayout& layout) {
    std::vector<RigidBody2D*> all;
    Physics2D::SetGravity({0, 0});
    for (const auto& w : kWalls) {
        GameObject* go = CreateGameObject("wall");
        go->transform().SetPosition(w[0]);
        auto* box = go->AddComponent<BoxCollider2D>(w[1]);
        box->SetBounciness(1);
        box->SetFriction(0);
    }
    GameObject* director = CreateGameObject("director");
    auto* d = director->AddComponent<Director>();
    for (const BodyLayout& b : layout.bodies) {
        GameObject* go = CreateGameObject(b.bullet ? "bullet" : "body");
        go->transform().SetPosition(b.position);
        // The body first, so that the collider goes straight onto it (no static body of its own made and
        // dropped first, which would leave Box2D's tree in another shape than the raw side's).
        auto* rb = go->AddComponent<RigidBody2D>();
        Collider2D* c = b.circle ? static_cast<Collider2D*>(go->AddComponent<CircleCollider2D>(b.size))
                                 : go->AddComponent<BoxCollider2D>(Vector2{b.size, b.size});
        c->SetBounciness(1);
        c->SetFriction(0);
        if (b.bullet) {
            rb->SetMass(0.04f);
            rb->SetBullet(true);
            go->AddComponent<Shot>();
        } else {
            go->AddComponent<Mover>();
            d->bodies.push_back(rb);
        }
        rb->SetVelocity(b.velocity);
        all.push_back(rb);
    }
    for (Vector2 p : layout.triggers) {
        GameObject* go = CreateGameObject("zone");
        go->transform().SetPosition(p);
        go->AddComponent<BoxCollider2D>(Vector2{0.6f, 0.6f})->SetTrigger(true);
        go->AddComponent<Zone>();
    }
    return all;
}

void BM_EngineFrame(benchmark::State& state) {
    const SceneLayout layout = MakeLayout();
    Log::SetEcho(false);
    Engine engine;
    PhysicsWorld world;
    engine.AddSystem(&world);
    BuildEngineScene(layout);
    g_sink = 0;
    for (auto _ : state) engine.Frame(0.02);
    state.counters["bodies"] = world.bodyCount();
    // Contact replies per frame: shows the scene stayed lively to the end.
    state.counters["replies/frame"] = static_cast<double>(g_sink) / kFrames;
}

// ---- The raw side ----

// What a RigidBody2D starts with and the scene leaves alone.
const float kEngineAngularDrag = [] {
    Engine engine;
    PhysicsWorld world;
    engine.AddSystem(&world);
    return CreateGameObject("probe")->AddComponent<RigidBody2D>()->angularDrag();
}();

b2Body* RawBox(b2World& w, b2BodyType type, Vector2 p, Vector2 size, bool sensor, float restitution) {
    b2BodyDef bd;
    bd.type = type;
    bd.position.Set(p.x, p.y);
    b2Body* body = w.CreateBody(&bd);
    b2PolygonShape s;
    s.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef fd;
    fd.shape = &s;
    fd.isSensor = sensor;
    fd.restitution = restitution;
    fd.friction = 0;
    body->CreateFixture(&fd);
    return body;
}

// The same world built directly, stepped as the engine steps it.
struct RawWorld {
    b2World w{b2Vec2(0, 0)};
    std::vector<b2Body*> bodies;  // in the order the layout lists them
    std::vector<b2Body*> dynamic;
    Lcg rng{777};
    int frame = 0;

    explicit RawWorld(const SceneLayout& layout) {
        for (const auto& wall : kWalls) RawBox(w, b2_staticBody, wall[0], wall[1], false, 1);
        for (const BodyLayout& b : layout.bodies) {
            b2Body* body;
            if (b.circle) {
                b2BodyDef bd;
                bd.type = b2_dynamicBody;
                bd.position.Set(b.position.x, b.position.y);
                bd.bullet = b.bullet;
                bd.angularDamping = kEngineAngularDrag;
                body = w.CreateBody(&bd);
                b2CircleShape s;
                s.m_radius = b.size;
                b2FixtureDef fd;
                fd.shape = &s;
                fd.density = 1;
                fd.restitution = 1;
                fd.friction = 0;
                body->CreateFixture(&fd);
            } else {
                body = RawBox(w, b2_dynamicBody, b.position, {b.size, b.size}, false, 1);
                body->SetAngularDamping(kEngineAngularDrag);
                body->GetFixtureList()->SetDensity(1);
                body->ResetMassData();
            }
            if (b.bullet) {
                b2MassData md;
                body->GetMassData(&md);
                md.I *= 0.04f / md.mass;
                md.mass = 0.04f;
                body->SetMassData(&md);
            } else {
                dynamic.push_back(body);
            }
            body->SetLinearVelocity(b2Vec2(b.velocity.x, b.velocity.y));
            bodies.push_back(body);
        }
        for (Vector2 p : layout.triggers) RawBox(w, b2_staticBody, p, {0.6f, 0.6f}, true, 0);
    }

    void Frame() {
        // When the engine's routine kicks: started in frame 1, back kKickEvery frames later, before the step.
        if (++frame % kKickEvery == 1 && frame > 1) {
            b2Body* b = dynamic[static_cast<size_t>(rng.Next() * kDynamic) % kDynamic];
            const float x = rng.Range(-2, 2), y = rng.Range(-2, 2);
            b->ApplyLinearImpulseToCenter(b2Vec2(x, y), true);
        }
        w.Step(0.02f, 8, 3);
    }
};

void BM_RawStep(benchmark::State& state) {
    const SceneLayout layout = MakeLayout();
    RawWorld raw(layout);
    for (auto _ : state) raw.Frame();
    state.counters["bodies"] = raw.w.GetBodyCount();
}

// Like for like: both sides stepped together from the same start, every body's pose compared after each
// frame. Returns how many frames they stay the same to the bit.
int FramesAlike(const SceneLayout& layout) {
    Log::SetEcho(false);
    Engine engine;
    PhysicsWorld world;
    engine.AddSystem(&world);
    const std::vector<RigidBody2D*> bodies = BuildEngineScene(layout);
    RawWorld raw(layout);
    for (int f = 0; f < kFrames; ++f) {
        engine.Frame(0.02);
        raw.Frame();
        for (size_t i = 0; i < bodies.size(); ++i) {
            const b2Transform &e = bodies[i]->body()->GetTransform(), &r = raw.bodies[i]->GetTransform();
            if (e.p.x != r.p.x || e.p.y != r.p.y || e.q.s != r.q.s || e.q.c != r.q.c) return f;
        }
    }
    return kFrames;
}

constexpr int kRuns = 5;

// Keeps the fastest repetition of each, to compare like with like.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> best;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.function_name;
            const double t = r.GetAdjustedRealTime();
            auto it = best.find(name);
            if (it == best.end() || t < it->second) best[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Registered in alternation, run in registration order: engine, raw, engine, raw, ...
    for (int i = 0; i < kRuns; ++i) {
        benchmark::RegisterBenchmark("BM_EngineFrame", BM_EngineFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_RawStep", BM_RawStep)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const int alike = FramesAlike(MakeLayout());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto engine = reporter.best.find("BM_EngineFrame"), raw = reporter.best.find("BM_RawStep");
    if (engine != reporter.best.end() && raw != reporter.best.end() && raw->second > 0)
        std::printf("engine frame / raw step: %.3f (%.1f us / %.1f us per frame; target <= 1.10)\n",
                    engine->second / raw->second, engine->second, raw->second);
    std::printf("engine and raw worlds alike for %d of %d frames\n", alike, kFrames);
    benchmark::Shutdown();
    return 0;
}
