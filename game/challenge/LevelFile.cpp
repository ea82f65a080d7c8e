/*
 * Reads a challenge level's JSON into plain records and builds the object tree from them. Load
 * passes each section to one shared reader, which gathers the errors, and gives a record only if
 * none were found. Build then makes the scene objects in turn: grounds, hero's spot, figures,
 * props and last the LevelMap, which keeps the record. Build checks no values itself, so ranges
 * and relations between fields have to be enforced while loading.
 */
#include "game/challenge/LevelFile.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/challenge/EnemyCollider.h"
#include "game/challenge/EnemyController.h"
#include "game/challenge/EnemyEffectController.h"
#include "game/challenge/HostageCollider.h"
#include "game/challenge/HostageController.h"
#include "game/challenge/LevelMap.h"
#include "game/challenge/RockCollider.h"
#include "game/levelflow/LevelBuild.h"
#include "game/levelflow/LevelReader.h"
#include "game/opponents/EnemyAnimController.h"
#include "game/opponents/HostageAnimController.h"
#include "game/opponents/OpponentPrefabs.h"

using namespace levelfile;

namespace Ricolet {

namespace {

// A challenge enemy stands: of the main mode's enemy record it keeps what a standing figure uses.
void ReadEnemy(LevelReader& lr, const json& e, const std::string& p, EnemyRecord& out) {
    // A field read below needs its name in this list as well; the two must be changed together.
    lr.Only(e, p, {"name", "position", "isFlip", "maxHealth", "deadGainVelocity", "minExplosionForce",
                   "maxExplosionForce", "colliderAnim"});
    lr.Name(e, p, out.name);
    lr.Point(e, p, "position", out.position, true);
    lr.Read(e, p, "isFlip", out.isFlip);
    lr.Read(e, p, "maxHealth", out.maxHealth, false, 1, 1000);
    lr.Read(e, p, "deadGainVelocity", out.deadGainVelocity, false, 0, kForce);
    lr.Read(e, p, "minExplosionForce", out.minExplosionForce, false, 0, kForce);
    lr.Read(e, p, "maxExplosionForce", out.maxExplosionForce, false, 0, kForce);
    // The comparison uses the record after both reads, so a file that gives only one of the two
    // forces is measured against what the record holds for the other. Equal forces pass; a minimum
    // of 3 with a maximum of 2 fails.
    if (out.maxExplosionForce < out.minExplosionForce)
        lr.r.Fail(At(p, "maxExplosionForce"), "expected at least minExplosionForce");
    lr.Anim(e, p, "colliderAnim", out.colliderAnim, false);
}

// Rocks and wooden boxes share these three fields but no base type, so the caller passes the
// fields themselves. The caller also declares the allowed names, because a rock has a health that
// a box lacks.
void ReadBlock(LevelReader& lr, const json& e, const std::string& p, std::string& name, engine::Vector2& position,
               engine::Vector2& size) {
    lr.Name(e, p, name);
    lr.Point(e, p, "position", position, true);
    lr.Size(e, p, "size", size, false);
}

// The bars get a higher sorting order than the props so that they are drawn over them; the fill
// takes one more than its frame.
constexpr int kPropsOrder = 10, kBarOrder = 25;

engine::VectorShape Rect(float x0, float y0, float x1, float y1, engine::Color color) {
    engine::VectorShape s;
    s.kind = engine::ShapeKind::Polygon;
    // The corners go round the edge in order. Swapping two neighbours would make the outline cross
    // itself.
    s.points = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    s.color = color;
    return s;
}

engine::VectorShape Line(std::vector<engine::Vector2> points, engine::Color color, float width) {
    engine::VectorShape s;
    s.kind = engine::ShapeKind::Polyline;
    s.points = std::move(points);
    s.color = color;
    s.lineWidth = width;
    return s;
}

// A standing enemy with a health bar over its head; its skin is drawn at random when it starts.
void BuildEnemy(engine::Scene& scene, engine::Transform& parent, const EnemyRecord& e,
                const std::filesystem::path& data) {
    const OpponentPrefabs::FigureParts parts =
        OpponentPrefabs::CreateFigure(scene, &parent, e.position, data / "skeletons" / "enemy.json", "Enemy", "Enemy",
                                      e.isFlip);
    engine::GameObject& go = *parts.root;
    go.name = e.name;
    auto* enemy = go.AddComponent<EnemyController>();
    auto* anim = go.AddComponent<::EnemyAnimController>();
    go.AddComponent<EnemyEffectController>();
    // The figure's skeleton sits on an object of its own, apart from the root that carries the
    // body and the controllers, so the animator is given both it and its transform's owner.
    anim->anim = parts.figure;
    anim->animTrans = &parts.figure->gameObject();
    anim->isFlip = e.isFlip;
    enemy->rigi = parts.body;
    enemy->trans = &go.transform();
    enemy->bodyTrans = parts.hitBody;
    enemy->headTrans = parts.hitHead;
    // Both hit boxes lead to the same enemy and differ only in isHead, which is how a head shot is
    // told from a body shot.
    for (auto [box, isHead] : {std::pair{parts.hitBody, false}, std::pair{parts.hitHead, true}}) {
        auto* hit = box->AddComponent<EnemyCollider>();
        hit->enemyController = enemy;
        hit->isHead = isHead;
    }
    enemy->maxHealth = e.maxHealth;
    enemy->currentHealth = e.maxHealth;
    enemy->deadGainVelocity = e.deadGainVelocity;
    enemy->minExplosionForce = e.minExplosionForce;
    enemy->maxExplosionForce = e.maxExplosionForce;
    // A name that matches no animation falls back to n2_die_up instead of leaving the landing pose
    // unset.
    enemy->colliderAnim = AnimNameFrom(e.colliderAnim).value_or(AnimName::n2_die_up);

    // The bar: a dark frame and a red fill that shrinks towards its left end.
    constexpr float kWidth = 0.9f, kHeight = 0.14f;
    // The height follows the figure's scale: 2.15 units above the root at scale 1, 1.075 at scale
    // 0.5.
    engine::GameObject* bar = Child(scene, "HealthBar", go.transform(), {0, 2.15f * parts.scale});
    auto* back = bar->AddComponent<engine::SpriteRenderer>();
    // The frame reaches 0.03 beyond the fill on each side, which makes it 0.96 by 0.20 around a
    // fill of 0.90 by 0.14.
    back->shapes = {Rect(-kWidth / 2 - 0.03f, -kHeight / 2 - 0.03f, kWidth / 2 + 0.03f, kHeight / 2 + 0.03f,
                         engine::Color::Hex(0x1d1f24))};
    back->sortingOrder = kBarOrder;
    // The fill's origin lies on the bar's left end and its rectangle starts at x = 0, so scaling
    // it in x keeps that end still. At a scale of 0.5 it covers -0.45 to 0 in the bar's space. A
    // centred rectangle would shrink from both sides.
    engine::GameObject* fill = Child(scene, "Fill", bar->transform(), {-kWidth / 2, 0});
    auto* fillSprite = fill->AddComponent<engine::SpriteRenderer>();
    fillSprite->shapes = {Rect(0, -kHeight / 2, kWidth, kHeight / 2, engine::Color::Hex(0xe0412f))};
    fillSprite->sortingOrder = kBarOrder + 1;
    enemy->healthBar = bar;
    enemy->healthFill = fill;
}

void BuildHostage(engine::Scene& scene, engine::Transform& parent, const HostageRecord& h,
                  const std::filesystem::path& data) {
    const OpponentPrefabs::FigureParts parts = OpponentPrefabs::CreateFigure(
        scene, &parent, h.position, data / "skeletons" / "hostage.json", "Hostage", "Hostage", h.isFlip);
    engine::GameObject& go = *parts.root;
    go.name = h.name;
    auto* hostage = go.AddComponent<HostageController>();
    auto* anim = go.AddComponent<::HostageAnimController>();
    anim->anim = parts.figure;
    anim->animTrans = &parts.figure->gameObject();
    anim->isFlip = h.isFlip;
    hostage->rigi = parts.body;
    hostage->trans = &go.transform();
    hostage->bodyTrans = parts.hitBody;
    hostage->headTrans = parts.hitHead;
    // As with the enemy, both boxes share one controller. They need HostageCollider here, since a
    // hit on a hostage has to reach HostageController.
    for (auto [box, isHead] : {std::pair{parts.hitBody, false}, std::pair{parts.hitHead, true}}) {
        auto* hit = box->AddComponent<HostageCollider>();
        hit->hostageController = hostage;
        hit->isHead = isHead;
    }
    hostage->deadGainVelocity = h.deadGainVelocity;
    hostage->minExplosionForce = h.minExplosionForce;
    hostage->maxExplosionForce = h.maxExplosionForce;
    hostage->colliderAnim = AnimNameFrom(h.colliderAnim).value_or(AnimName::n2_die_up);
    // The bubble is built with the figure, but HostageController::OnStart hides it again.
    hostage->chat = OpponentPrefabs::CreateChat(scene, go, h.isFlip);
}

// A grey boulder; the cracked looks add dark cracks over it.
std::array<std::vector<engine::VectorShape>, 3> RockLooks(engine::Vector2 size) {
    // The origin is the middle of the underside, so w is half the width while h is the whole
    // height: a rock of 1.2 by 1 runs from -0.6 to 0.6 and from 0 to 1. All points are shares of
    // these two, so the shape stretches with the size.
    const float w = size.x / 2, h = size.y;
    engine::VectorShape stone;
    stone.kind = engine::ShapeKind::Polygon;
    stone.points = {{-w, 0}, {-w, h * 0.55f}, {-w * 0.6f, h}, {w * 0.5f, h}, {w, h * 0.6f}, {w, 0}};
    stone.color = engine::Color::Hex(0x8d8a84);
    stone.gradient = true;
    stone.gradientTo = engine::Color::Hex(0x5c5a56);
    stone.gradientAngle = -90;
    stone.outline = engine::Color::Hex(0x3b3936);
    stone.outlineWidth = 0.06f;
    const engine::Color crack = engine::Color::Hex(0x2a2826);
    std::array<std::vector<engine::VectorShape>, 3> looks;
    looks[0] = {stone};
    looks[1] = {stone, Line({{-w * 0.1f, h}, {0, h * 0.6f}, {-w * 0.3f, h * 0.3f}}, crack, 0.05f)};
    // The third look starts as a copy of the second and so keeps its crack. Element 0 is the stone
    // in each look, which is why the next line can darken it there, and the new cracks are added
    // after it to be drawn on top.
    looks[2] = looks[1];
    looks[2][0].color = engine::Color::Hex(0x77746f);
    looks[2].push_back(Line({{w * 0.8f, h * 0.6f}, {w * 0.3f, h * 0.45f}, {w * 0.4f, 0}}, crack, 0.05f));
    looks[2].push_back(Line({{-w, h * 0.4f}, {-w * 0.5f, h * 0.5f}, {0, h * 0.6f}}, crack, 0.04f));
    return looks;
}

std::vector<engine::VectorShape> BoxLook(engine::Vector2 size) {
    const float w = size.x / 2, h = size.y;
    const engine::Color plank = engine::Color::Hex(0xa8743f), dark = engine::Color::Hex(0x5e3d1e);
    engine::VectorShape body = Rect(-w, 0, w, h, plank);
    body.outline = dark;
    body.outlineWidth = 0.07f;
    // The two level lines cut the box into three planks of equal height, at 1/3 and 2/3 for a box
    // one unit high; the last line is a brace from the lower left corner to the upper right.
    return {body, Line({{-w, h / 3}, {w, h / 3}}, dark, 0.04f), Line({{-w, 2 * h / 3}, {w, 2 * h / 3}}, dark, 0.04f),
            Line({{-w, 0}, {w, h}}, dark, 0.06f)};
}

// A solid block: the sprite on the root, the collider on its child "Collider" (the breakable part
// hides the root).
engine::GameObject* Block(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                          engine::Vector2 position, engine::Vector2 size, const char* tag) {
    engine::GameObject* root = Child(scene, name, parent, position);
    auto* sprite = root->AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = kPropsOrder;
    // This has to stay the root's first child: Build finds it with GetChild(0) to attach the rock
    // or box behaviour.
    engine::GameObject* collider = Child(scene, "Collider", root->transform());
    collider->tag = tag;
    auto* box = collider->AddComponent<engine::BoxCollider2D>(size);
    // The collider is centred on its offset, while the position means the underside. Raising it by
    // half the height makes a block of height 1 cover 0 to 1 above the root, in line with its
    // sprite.
    box->SetOffset({0, size.y / 2});
    box->SetBounciness(1);  // bullets glance off as they do off metal
    box->SetFriction(0.6f);
    return root;
}

}  // namespace

// The leading :: picks the main levels' class. Without it the name would mean this class, and the
// function would call itself without end.
std::string LevelFile::FileName(int levelIndex) { return "challenge/" + ::LevelFile::FileName(levelIndex); }

std::optional<LevelRecord> LevelFile::Load(const std::filesystem::path& folder, const std::string& name) {
    LevelReader lr(folder, name);
    // r is the reader inside lr, not a second one, so errors met through either name count in the
    // same ok().
    DataReader& r = lr.r;
    // With no readable document there is no root to take fields from, so this comes before the
    // first use of root().
    if (!r.ok()) return std::nullopt;
    const json& o = r.root();
    LevelRecord level;
    level.file = name;
    level.dataFolder = folder;
    lr.Only(o, "", {"levelIndex", "level", "bGEffect", "cameraSize", "PlayerPos", "Grounds", "Enemys", "Hostages",
                    "Tanks", "Weights", "Rocks", "WoodBoxes"});
    lr.Heading(o, level);
    r.Read(o, "", "cameraSize", level.cameraSize, false, 3, 30);
    if (const json* pos = r.Member(o, "", "PlayerPos", false, true)) {
        lr.Only(*pos, "PlayerPos", {"position"});
        lr.Point(*pos, "PlayerPos", "position", level.playerPos, true);
    }
    lr.List(o, "", "Grounds", level.grounds, kMaxObjects, true,
            [&](const json& e, const std::string& p, GeometryRecord& g) { lr.Ground(e, p, g); });
    lr.List(o, "", "Enemys", level.enemys, kMaxObjects, false,
            [&](const json& e, const std::string& p, EnemyRecord& x) { ReadEnemy(lr, e, p, x); });
    lr.List(o, "", "Hostages", level.hostages, kMaxObjects, false,
            [&](const json& e, const std::string& p, HostageRecord& h) {
                // Set before the read, so that it serves as the default and a value in the file
                // still replaces it.
                h.deadGainVelocity = 5;  // a challenge hostage is thrown harder
                lr.Hostage(e, p, h);
            });
    lr.List(o, "", "Tanks", level.tanks, kMaxObjects, false,
            [&](const json& e, const std::string& p, TankRecord& t) { lr.Tank(e, p, t); });
    lr.List(o, "", "Weights", level.weights, kMaxObjects, false,
            [&](const json& e, const std::string& p, WeightRecord& w) { lr.Weight(e, p, w); });
    lr.List(o, "", "Rocks", level.rocks, kMaxObjects, false, [&](const json& e, const std::string& p, RockRecord& k) {
        lr.Only(e, p, {"name", "position", "size", "maxHealth"});
        ReadBlock(lr, e, p, k.name, k.position, k.size);
        lr.Read(e, p, "maxHealth", k.maxHealth, false, 1, 100);
    });
    lr.List(o, "", "WoodBoxes", level.woodBoxes, kMaxObjects, false,
            [&](const json& e, const std::string& p, WoodBoxRecord& b) {
                lr.Only(e, p, {"name", "position", "size"});
                ReadBlock(lr, e, p, b.name, b.position, b.size);
            });
    // The result is tested only after the last section, so one load can report the mistakes of
    // several sections together.
    if (!r.ok()) return std::nullopt;
    return level;
}

engine::GameObject* LevelFile::Build(std::shared_ptr<const LevelRecord> record, engine::Scene& scene,
                                     engine::Transform* parent) {
    // The record must not be null, as it is dereferenced at once. The reference stays good after
    // the move at the end, because the map then holds the same record.
    const LevelRecord& level = *record;
    const std::filesystem::path& data = level.dataFolder;
    // The index is padded to three digits: 7 gives "Ricolet_Level_007".
    engine::GameObject* root = scene.CreateGameObject(engine::Format("Ricolet_Level_{0:000}", level.levelIndex), parent);
    engine::Transform& rt = root->transform();

    Child(scene, "Background", rt);
    engine::GameObject* grounds = Child(scene, "Grounds", rt);
    for (const GeometryRecord& g : level.grounds) ::LevelFile::BuildGeometry(g, scene, grounds->transform());
    Child(scene, "PlayerPos", rt, level.playerPos);

    engine::GameObject* enemys = Child(scene, "EnemysParent", rt);
    for (const EnemyRecord& e : level.enemys) BuildEnemy(scene, enemys->transform(), e, data);
    engine::GameObject* hostages = Child(scene, "HostagesParent", rt);
    for (const HostageRecord& h : level.hostages) BuildHostage(scene, hostages->transform(), h, data);

    // BuildProps makes the tanks and weights and returns their parent; the rocks and boxes are
    // then hung under the same object.
    engine::GameObject* props = BuildProps(scene, rt, level.tanks, level.weights, data, true);
    for (const RockRecord& k : level.rocks) {
        engine::GameObject* rock = Block(scene, props->transform(), k.name, k.position, k.size, "Rock");
        auto* collider = rock->transform().GetChild(0)->gameObject().AddComponent<RockCollider>();
        // The sprite is on the root and the collider on its child, so the collider needs this link
        // to change the rock's look.
        collider->spriteRenderer = rock->GetComponent<engine::SpriteRenderer>();
        collider->rocksSprites = RockLooks(k.size);
        collider->maxHealth = k.maxHealth;
        // The renderer starts with look 0, the uncracked stone; Block gives it no shapes of its
        // own.
        collider->spriteRenderer->shapes = collider->rocksSprites[0];
    }
    for (const WoodBoxRecord& b : level.woodBoxes) {
        engine::GameObject* box = Block(scene, props->transform(), b.name, b.position, b.size, "WoodBox");
        box->GetComponent<engine::SpriteRenderer>()->shapes = BoxLook(b.size);
        box->transform().GetChild(0)->gameObject().AddComponent<WoodBoxCollider>();
    }

    auto* map = root->AddComponent<LevelMap>();
    map->levelIndex = level.levelIndex;
    map->level = level.level;
    map->bGEffect = level.bGEffect;
    map->cameraSize = level.cameraSize;
    // Moved only after the last field has been read, this hands the function's share of the record
    // to the map, which keeps it alive as long as the map holds it.
    map->record = std::move(record);
    return root;
}

}  // namespace Ricolet
