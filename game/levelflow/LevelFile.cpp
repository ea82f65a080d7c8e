/*
 * Reads one level's JSON into a LevelRecord and builds a playable object tree from such a record.
 * Load goes through all sections and hands back a record only if the reader is still free of
 * errors after the cross-check; Build relies on that and does not check names again. Build makes
 * the geometry and markers, then the boss, the action points that refer to it, the checkpoints,
 * shop, end and props, and last the LevelMap that keeps the record. Because the record is shared
 * and const, LevelCatalogue can build further copies from it without reading the file again.
 */
#include "game/levelflow/LevelFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelflow/ActionTrigger.h"
#include "game/levelflow/CheckpointTrigger.h"
#include "game/levelflow/EndPosTrigger.h"
#include "game/levelflow/LevelMap.h"
#include "game/levelflow/ShopPosTrigger.h"
#include "game/levelflow/Tutorial.h"
#include "game/opponents/DumbbellLock.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/ExploseObstance.h"
#include "game/opponents/HostageController.h"
#include "game/opponents/OpponentPrefabs.h"
#include "game/player/AnimName.h"
#include "game/scene/DataReader.h"

using nlohmann::json;

#include "game/levelflow/LevelReader.h"

using namespace levelfile;

namespace {
constexpr int kStandOrder = 10;    // booths and shops: in front of the ground, behind the figures
constexpr int kGlowOrder = 30;     // a booth's light shines over whoever stands at it
}  // namespace

// Returns the first match, or null when no action point has the name. The pointer leads into
// actionTriggers, so it goes stale if that list is changed.
const ActionTriggerRecord* LevelRecord::FindActionTrigger(std::string_view name) const {
    for (const ActionTriggerRecord& t : actionTriggers)
        if (t.name == name) return &t;
    return nullptr;
}

// Index 7 gives "007.json". LevelCatalogue counts up through these names and stops at the first
// missing file, so a gap in the numbering hides the levels after it.
std::string LevelFile::FileName(int levelIndex) { return engine::Format("{0:000}.json", levelIndex); }

// An unreadable file and a faulty section end the same way, with an empty result, so a caller
// never receives a half-read level.
std::optional<LevelRecord> LevelFile::Load(const std::filesystem::path& folder, const std::string& name) {
    LevelReader lr(folder, name);
    DataReader& r = lr.r;
    if (!r.ok()) return std::nullopt;
    const json& o = r.root();
    LevelRecord level;
    level.file = name;
    // Kept in the record because Build needs the folder again for the props art and for the
    // opponent prefabs.
    level.dataFolder = folder;
    lr.Only(o, "", {"levelIndex", "level", "bGEffect", "groundLook", "isBoss", "StartPosition", "MinCamPosition", "MaxCamPosition",
                    "Grounds", "ActionTriggers", "CheckpointTriggers", "ShopPosition", "EndPosition", "Boss", "Props"});
    r.Read(o, "", "levelIndex", level.levelIndex, false, 0, 100000);
    r.Read(o, "", "level", level.level, false, 0, 100000);
    lr.Enum(o, "", "bGEffect", level.bGEffect, -1, kBGEffects);
    lr.Enum(o, "", "groundLook", level.groundLook, 0, kGroundLooks);
    r.Read(o, "", "isBoss", level.isBoss, false);
    lr.Marker(o, "StartPosition", level.startPosition, false, false);
    lr.OptionalMarker(o, "MinCamPosition", level.minCamPosition);
    lr.OptionalMarker(o, "MaxCamPosition", level.maxCamPosition);
    lr.List(o, "", "Grounds", level.grounds, kMaxObjects, true,
            [&](const json& e, const std::string& p, GeometryRecord& g) { lr.Ground(e, p, g); });
    lr.List(o, "", "ActionTriggers", level.actionTriggers, kMaxObjects, true,
            [&](const json& e, const std::string& p, ActionTriggerRecord& t) { lr.Trigger(e, p, t); });
    lr.List(o, "", "CheckpointTriggers", level.checkpoints, kMaxObjects, true,
            [&](const json& e, const std::string& p, CheckpointRecord& c) {
                lr.Only(e, p, {"name", "position", "size", "spawnPosition"});
                lr.Name(e, p, c.name);
                lr.Point(e, p, "position", c.position, true);
                lr.Size(e, p, "size", c.size, false);
                lr.Point(e, p, "spawnPosition", c.spawnPosition, false);
            });
    lr.Marker(o, "ShopPosition", level.shopPosition, true, true);
    lr.Marker(o, "EndPosition", level.endPosition, true, false);
    // The boss is optional: without the member level.boss stays empty and Build makes none. The
    // record has to be emplaced first, as Enemy writes into it.
    if (const json* boss = r.Member(o, "", "Boss", false, false)) {
        level.boss.emplace();
        lr.Enemy(*boss, "Boss", *level.boss, true);
    }
    lr.Props(o, level);
    // Runs after all sections are read, because an action point may name another that comes later
    // in the list.
    lr.CrossCheck(level);
    // None of the calls above is checked by itself; errors collect in the reader, and one is
    // enough to drop the whole level.
    if (!r.ok()) return std::nullopt;
    return level;
}

namespace {

engine::GameObject* Child(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                          engine::Vector2 position = {}) {
    engine::GameObject* go = scene.CreateGameObject(name, &parent);
    go->transform().SetLocalPosition({position.x, position.y, 0});
    return go;
}

// One piece of props art as a child sprite; a missing art file or set leaves the piece undrawn, never the
// level unplayable.
engine::SpriteRenderer* Art(engine::Scene& scene, const engine::ShapeLibrary* art, std::string_view set,
                            engine::Transform& parent, engine::Vector2 at, int order, float scale = 1) {
    // A null library and an unknown set both end in a null return, so a caller that uses the
    // sprite must test it first.
    const std::vector<engine::VectorShape>* shapes = art ? art->Get(set) : nullptr;
    if (!shapes) return nullptr;
    engine::GameObject* go = Child(scene, std::string(set), parent, at);
    go->transform().SetLocalScale({scale, scale, 1});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    // Copied, so the sprite does not depend on the library, whose pointer Build gives up when it
    // returns.
    sprite->shapes = *shapes;
    sprite->sortingOrder = order;
    return sprite;
}

// Makes the object a sensor area: the box reports contacts but blocks nobody.
void TriggerArea(engine::GameObject& go, engine::Vector2 size) {
    go.AddComponent<engine::BoxCollider2D>(size)->SetTrigger(true);
}

// The colours of one ground look: the body's gradient from its top down, its rim, and the band along the
// top of a box (turf, a snow cover, a kerb) that tells the looks apart at a glance.
struct GroundColours {
    uint32_t top, bottom, rim, band;
    // When false, band is not read, so the 0 in the earth row is only a filler and not a black
    // band.
    bool hasBand;
};
// Indexed by the numeric value of GroundLook, so the rows must keep the enum's order and a new
// look needs its own row here.
constexpr GroundColours kGroundColours[] = {
    {0x6b5440, 0x3a2c22, 0x8f7a55, 0, false},          // earth
    {0x6e4e36, 0x3b2a1e, 0x2f7a2c, 0x5cb83f, true},     // grass
    {0xb4c4da, 0x6a7c99, 0xe4eefa, 0xf4f8ff, true},     // snow
    {0x857a6e, 0x4a433b, 0xafa595, 0x9d9485, true},     // stone: warm, apart from the steel
    {0xd2ad6e, 0x8c6a3c, 0xe8cf93, 0xecd59c, true},     // sand
    {0x3e4048, 0x1e1f25, 0x72757d, 0x5c5f67, true},     // asphalt
};

// Level geometry is drawn as what it is: the level's ground with a lighter top, or plated steel.
void DrawGeometry(engine::GameObject& go, const GeometryRecord& g, GroundLook look) {
    // The Metal tag overrides the level's look: steel colours, a thinner rim and no band.
    const bool metal = g.tag == "Metal";
    const GroundColours& c = kGroundColours[static_cast<int>(look)];
    engine::VectorShape shape;
    shape.color = engine::Color::Hex(metal ? 0x9aa6b2 : c.top);
    shape.gradient = true;
    shape.gradientTo = engine::Color::Hex(metal ? 0x5d6873 : c.bottom);
    shape.gradientAngle = -90;
    shape.outline = engine::Color::Hex(metal ? 0x2f363d : c.rim);
    shape.outlineWidth = metal ? 0.06f : 0.08f;
    std::optional<engine::VectorShape> band;
    switch (g.shape) {
        case GeometryShape::Box: {
            // Corners are measured from the object's centre: a box of 4 by 2 runs from -2 to 2
            // across and from -1 to 1 upwards, matching the size given to its collider.
            const float w = g.size.x / 2, h = g.size.y / 2;
            shape.points = {{-w, -h}, {-w, h}, {w, h}, {w, -h}};
            if (!metal && c.hasBand) {
                // The band is 0.3 deep on boxes at least 1 high and 30 percent of the height on
                // lower ones, so it cannot swallow a thin platform: height 2 gives 0.3, height 0.5
                // gives 0.15.
                const float depth = std::min(0.3f, g.size.y * 0.3f);
                band.emplace();
                band->color = engine::Color::Hex(c.band);
                band->points = {{-w, h - depth}, {-w, h}, {w, h}, {w, h - depth}};
            }
            break;
        }
        case GeometryShape::Polygon: shape.points = g.points; break;
        case GeometryShape::Edge:
            // An edge is an open line with no inside to fill, so it becomes a stroke along the
            // same points its collider uses.
            shape.kind = engine::ShapeKind::Polyline;
            shape.points = g.points;
            shape.lineWidth = 0.15f;
            break;
    }
    auto* sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = kGeometryOrder;
    sprite->shapes.push_back(std::move(shape));
    // The band is a second shape of the same sprite, so it shares the body's sorting order and
    // moves with it.
    if (band) sprite->shapes.push_back(std::move(*band));
}

// An unknown animation name does not fail the build; it falls back to n2_die_up.
AnimName AnimOf(const std::string& name) { return AnimNameFrom(name).value_or(AnimName::n2_die_up); }

// The authored fields of a figure, set after its prefab made it and before its action point starts it.
void SetEnemy(EnemyController& enemy, const EnemyRecord& e) {
    enemy.gameObject().name = e.name;
    enemy.maxHealth = e.maxHealth;
    // Set together with the maximum, so the figure starts at full health whatever the prefab gave
    // it.
    enemy.currentHealth = e.maxHealth;
    enemy.deadGainVelocity = e.deadGainVelocity;
    enemy.minExplosionForce = e.minExplosionForce;
    enemy.maxExplosionForce = e.maxExplosionForce;
    enemy.colliderAnim = AnimOf(e.colliderAnim);
    enemy.animTimes = e.animTimes;
    enemy.aimTimes = e.aimTimes;
    enemy.enemyFireTime = e.enemyFireTime;
    enemy.bossAimAndFireTimes = e.bossAimAndFireTimes;
}

// Position and flip are not set here because Build has already passed them to CreateHostage.
void SetHostage(HostageController& hostage, const HostageRecord& h) {
    hostage.gameObject().name = h.name;
    hostage.deadGainVelocity = h.deadGainVelocity;
    hostage.minExplosionForce = h.minExplosionForce;
    hostage.maxExplosionForce = h.maxExplosionForce;
    hostage.colliderAnim = AnimOf(h.colliderAnim);
}

// The cast limits the assignment to the ActionSettings part, so a field added there is carried
// over without a change here. Name, position, size and figures are not part of this step; Build
// handles them itself.
void SetAction(ActionTrigger& a, const ActionTriggerRecord& t) { static_cast<ActionSettings&>(a) = t; }

}  // namespace

engine::GameObject* LevelFile::BuildGeometry(const GeometryRecord& g, engine::Scene& scene, engine::Transform& parent,
                                             GroundLook look) {
    engine::GameObject* go = Child(scene, g.name, parent, g.position);
    // The rotation goes on the object, not into the points, so the collider and the drawing turn
    // together.
    go->transform().SetLocalRotation(g.rotation);
    go->tag = g.tag;
    go->SetLayer(g.layer);
    engine::Collider2D* collider = nullptr;
    // Each shape must set collider: the removal zone branch below uses the pointer without a test,
    // so a new GeometryShape needs a case here as well as in DrawGeometry.
    switch (g.shape) {
        case GeometryShape::Box: collider = go->AddComponent<engine::BoxCollider2D>(g.size); break;
        case GeometryShape::Polygon: collider = go->AddComponent<engine::PolygonCollider2D>(g.points); break;
        case GeometryShape::Edge: collider = go->AddComponent<engine::EdgeCollider2D>(g.points); break;
    }
    // A removal zone is an invisible trigger that takes stray bullets out of the level.
    if (g.tag == "DeactiveZone")
        collider->SetTrigger(true);
    else
        DrawGeometry(*go, g, look);
    return go;
}

// The order of the steps matters: the boss exists before the action points that take its pointer,
// all action points exist before they are chained, and the record is handed over only at the end.
engine::GameObject* LevelFile::Build(std::shared_ptr<const LevelRecord> record, engine::Scene& scene,
                                     engine::Transform* parent) {
    const LevelRecord& level = *record;
    const std::filesystem::path& data = level.dataFolder;
    engine::GameObject* root = scene.CreateGameObject(engine::Format("Level_{0:000}", level.levelIndex), parent);
    engine::Transform& rt = root->transform();

    Child(scene, "Background", rt);
    // Loaded once for the whole build. With no data folder the pointer stays null, and the Art
    // calls below then draw nothing while triggers and colliders are still made.
    const std::shared_ptr<const engine::ShapeLibrary> art =
        data.empty() ? nullptr : engine::ShapeLibrary::Load(data / "art" / "props.json");
    engine::GameObject* grounds = Child(scene, "Grounds", rt);
    for (const GeometryRecord& g : level.grounds) BuildGeometry(g, scene, grounds->transform(), level.groundLook);

    Child(scene, "StartPosition", rt, level.startPosition.position);
    // A camera limit that the level does not give makes no child at all, so its absence can be
    // told from a marker at the origin.
    if (level.minCamPosition) Child(scene, "MinCamPosition", rt, level.minCamPosition->position);
    if (level.maxCamPosition) Child(scene, "MaxCamPosition", rt, level.maxCamPosition->position);

    // The boss first: its action points name it.
    EnemyController* boss = nullptr;
    if (level.boss) {
        // The boss hangs directly under the level root, not in an action point's "Enemies" folder.
        // Each action point with isBoss set receives this same pointer, which is null if no boss
        // was made.
        boss = OpponentPrefabs::CreateBoss(scene, &rt, level.boss->position, data, level.boss->isFlip);
        if (boss) {
            SetEnemy(*boss, *level.boss);
            // Has to follow SetEnemy, which has just put the authored name on the object.
            boss->gameObject().name = "Boss";
            boss->isBoss = true;
        }
    }

    engine::GameObject* actions = Child(scene, "ActionTriggers", rt);
    std::vector<ActionTrigger*> built;
    built.reserve(level.actionTriggers.size());
    for (const ActionTriggerRecord& t : level.actionTriggers) {
        engine::GameObject* go = Child(scene, t.name, actions->transform(), t.position);
        TriggerArea(*go, t.size);
        auto* action = go->AddComponent<ActionTrigger>();
        SetAction(*action, t);
        action->trans = &go->transform();
        // Both folders are made even for empty lists, so enemiesParent and hostagesParent are set
        // on every action point.
        action->enemiesParent = &Child(scene, "Enemies", go->transform())->transform();
        action->hostagesParent = &Child(scene, "Hostages", go->transform())->transform();
        for (const EnemyRecord& e : t.enemies) {
            EnemyController* enemy = OpponentPrefabs::CreateEnemy(scene, action->enemiesParent, e.position, data, e.isFlip);
            // A figure that could not be made is left out together with its balloon; the others
            // are still built.
            if (!enemy) continue;
            SetEnemy(*enemy, e);
            if (e.balloon) OpponentPrefabs::CreateBalloon(scene, *enemy, e.balloon->position, e.balloon->radius, data);
        }
        for (const HostageRecord& h : t.hostages)
            if (HostageController* hostage =
                    OpponentPrefabs::CreateHostage(scene, action->hostagesParent, h.position, data, h.isFlip))
                SetHostage(*hostage, h);
        if (t.isBoss) action->boss = boss;
        if (t.isTutorial) action->tutorial = Child(scene, "Tutorial", go->transform())->AddComponent<Tutorial>();
        // Exactly one entry is added per record, in the same order. The chaining below depends on
        // built[i] belonging to actionTriggers[i], so no record may be skipped in this loop.
        built.push_back(action);
    }
    // Chains by name, now that every action point exists (the loader made sure the names are there).
    for (size_t i = 0; i < built.size(); ++i) {
        const std::string& next = level.actionTriggers[i].nextActionTrigger;
        if (next.empty()) continue;
        // With points A, B and C where A names C, i is 0 and the match is at j = 2, so built[0]
        // gets built[2]. An empty name, skipped above, leaves the link untouched and ends the
        // chain.
        for (size_t j = 0; j < built.size(); ++j)
            if (level.actionTriggers[j].name == next) built[i]->nextActionTrigger = built[j];
    }

    engine::GameObject* checkpoints = Child(scene, "CheckpointTriggers", rt);
    for (const CheckpointRecord& c : level.checkpoints) {
        engine::GameObject* go = Child(scene, c.name, checkpoints->transform(), c.position);
        TriggerArea(*go, c.size);
        auto* trigger = go->AddComponent<CheckpointTrigger>();
        // The spawn marker is a child of the checkpoint, so spawnPosition is an offset from it: a
        // checkpoint at (50, 2) with an offset of (-1, 0) puts the marker at (49, 2) in the level.
        trigger->spawmPositionTrans = &Child(scene, "SpawnPosition", go->transform(), c.spawnPosition)->transform();
        // Booth and light stand on the ground at the foot of the trigger area.
        const engine::Vector2 foot{0, -c.size.y / 2};
        // For an area 4 high the foot lies at y = -2, its lower edge. The light object is made
        // even when its art is missing, so trigger->light always has something to point to.
        engine::GameObject* light = Child(scene, "Light", go->transform());
        trigger->light = light;
        Art(scene, art.get(), "booth_light", light->transform(), foot, kGlowOrder);
        if (engine::SpriteRenderer* booth = Art(scene, art.get(), "booth_unlit", go->transform(), foot, kStandOrder)) {
            booth->gameObject().name = "Booth";
            trigger->boothSR = booth;
            trigger->boothSprs[0] = booth->shapes;
            // A booth sprite can exist only if the library loaded, so art is not null here. Index
            // 0 holds the unlit shapes and index 1 the lit ones; without a lit set the second
            // entry is left as it was.
            if (const auto* lit = art->Get("booth_lit")) trigger->boothSprs[1] = *lit;
        }
    }

    engine::GameObject* shop = Child(scene, "ShopPosition", rt, level.shopPosition.position);
    TriggerArea(*shop, level.shopPosition.size);
    auto* shopTrigger = shop->AddComponent<ShopPosTrigger>();
    const engine::Vector2 shopFoot{0, -level.shopPosition.size.y / 2};
    // Both shop kinds are built at the same foot point in every level, and the trigger gets both;
    // Build itself does not choose between them.
    engine::GameObject* lucky = Child(scene, "LuckyShop", shop->transform(), shopFoot);
    Art(scene, art.get(), "shop_lucky_wheel", lucky->transform(), {0, 0}, kStandOrder);
    Art(scene, art.get(), "shop_sign", lucky->transform(), {1.3f, 0}, kStandOrder - 1);
    engine::GameObject* gun = Child(scene, "GunShop", shop->transform(), shopFoot);
    // The sorting orders layer the stall: the sign at 8 lies behind the stall at 9, and goods and
    // lamp at 10 come in front.
    Art(scene, art.get(), "shop_stall", gun->transform(), {0, 0}, kStandOrder - 1);
    // The goods art is used twice, here at 0.7 scale and 1.08 above the foot, and next at full
    // size on the ground 2 units to the right.
    Art(scene, art.get(), "shop_goods", gun->transform(), {0, 1.08f}, kStandOrder, 0.7f);
    Art(scene, art.get(), "shop_goods", gun->transform(), {2.0f, 0}, kStandOrder);
    Art(scene, art.get(), "lamp_wall", gun->transform(), {-1.0f, 2.0f}, kStandOrder);
    Art(scene, art.get(), "shop_sign", gun->transform(), {3.2f, 0}, kStandOrder - 2);
    shopTrigger->luckyShop = lucky;
    shopTrigger->gunShop = gun;
    // cameraTarget is an offset from the shop marker, so moving the shop moves the camera's aim
    // with it.
    shopTrigger->targetCameraFollow =
        &Child(scene, "TargetCameraFollow", shop->transform(), level.shopPosition.cameraTarget)->transform();

    engine::GameObject* end = Child(scene, "EndPosition", rt, level.endPosition.position);
    TriggerArea(*end, level.endPosition.size);
    end->AddComponent<EndPosTrigger>();
    // Half the area's height below the centre is its lower edge, so the flag stands at the bottom
    // of the end trigger.
    Art(scene, art.get(), "flag_end", end->transform(), {0, -level.endPosition.size.y / 2}, kStandOrder);

    engine::GameObject* props = Child(scene, "Props", rt);
    for (const TankRecord& t : level.tanks)
        if (ExploseObstance* tank =
                OpponentPrefabs::CreateTank(scene, &props->transform(), t.position, t.radius, t.size, t.targetLayers,
                                           data))
            tank->gameObject().name = t.name;
    for (const WeightRecord& w : level.weights) {
        // The prefab makes one tree under "Props"; its root takes the authored name.
        const int before = props->transform().childCount();
        OpponentPrefabs::CreateWeight(scene, &props->transform(), w.position, w.size, w.lockPosition, w.jointDistance,
                                      data);
        // Children are appended, so the old count is the index of the new root: with three tanks
        // in the folder, the first weight is child 3. If the count did not grow, no weight was
        // made and no other prop may be renamed.
        if (props->transform().childCount() > before)
            props->transform().GetChild(before)->gameObject().name = w.name;
    }

    // LevelCatalogue looks for this component on the root and makes no copy of a level that lacks
    // it or its record.
    auto* map = root->AddComponent<LevelMap>();
    map->levelIndex = level.levelIndex;
    map->level = level.level;
    map->bGEffect = level.bGEffect;
    map->isBoss = level.isBoss;
    map->boss = boss;
    // The local pointer is given up here, yet level still refers to a living object, because the
    // map now shares ownership of it. Nothing after this line may use record.
    map->record = std::move(record);
    return root;
}
