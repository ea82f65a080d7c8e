/*
 * Builds playable copies of one richly filled level and compares what stands in the scene with
 * what the level data says. SetUp writes the sample as level 0 of a catalogue, loads it and starts
 * the manager; Copy then makes a copy under the play object and finishes it with OnCreate. The
 * tests walk from the LevelMap to its parts: action triggers by name, figures through their
 * trigger, props by path. One test calls the geometry builder directly, with records of its own.
 * Tests that make several copies destroy the old one and run a frame before making the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "tests/game/levels/CatalogueFixture.h"
#include "LevelFiles.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levelflow/ActionTrigger.h"
#include "game/levelflow/CheckpointTrigger.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelMap.h"
#include "game/levelflow/ShopPosTrigger.h"
#include "game/levelflow/Tutorial.h"
#include "game/opponents/DumbbellLock.h"
#include "game/opponents/EnemyBalloon.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/ExploseObstance.h"
#include "game/opponents/HostageController.h"
#include "game/presentation/AudioManager.h"

namespace {

// The full level of tests/game/levels/sample.json in a catalogue, and a copy of it built as the
// gameplay controller builds one.
class LevelBuild : public CatalogueFixture {
protected:
    // Parent of every level copy, and of the loose boxes in the ground look test. It is created in
    // SetUp once the engine runs, so it is null before that.
    engine::GameObject* play = nullptr;
    LevelFiles files{"build"};

    // The order matters: the engine must run before objects are created, the catalogue must exist
    // before levels are loaded into it, and OnStart comes after LoadLevels so that it finds the
    // loaded level.
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartEngine();
        engine::Scene& scene = engine->scene();
        scene.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        MakeCatalogue();
        play = scene.CreateGameObject("Play");

        std::ifstream in(std::filesystem::path(KORVANE_SOURCE_DIR) / "tests/game/levels/sample.json");
        // The empty braces are the end-of-stream iterator, so the whole file is read into one
        // string. If the file can't be opened the string is empty and parse throws, which fails
        // the test here.
        nlohmann::json sample = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        // The sample becomes the first file of the catalogue, 000.json, so its index is set to 0
        // to agree with that place.
        sample["levelIndex"] = 0;
        files.Write("000.json", sample);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a half-made catalogue.
        ASSERT_TRUE(manager->LoadLevels(files.folder));
        manager->OnStart();
    }

    // Makes one copy of level 0 and runs OnCreate on it with the given shop type. It returns null
    // when the manager makes no copy, so callers assert the result before they use it.
    LevelMap* Copy(ShopType shop = ShopType::None) {
        LevelMap* map = manager->CreateLevelCopy(0, &play->transform());
        if (map) map->OnCreate(shop);
        return map;
    }
};

// Action0 is checked field by field because a value dropped on the way from file to component
// would otherwise pass unnoticed; Action1 covers the end of the chain and the destination points.
TEST_F(LevelBuild, ActionTriggersCarryEveryAuthoredFieldAndTheirChain) {
    LevelMap* map = Copy();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->actionTriggers.size(), 3u);
    ActionTrigger* a = map->FindActionTrigger("Action0");
    ActionTrigger* b = map->FindActionTrigger("Action1");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(map->actionTriggers[0].get(), a);  // authored order

    EXPECT_EQ(a->actionType, ActionType::Force);
    EXPECT_TRUE(a->delayDoAction);
    EXPECT_FLOAT_EQ(a->delayDoActionTime, 0.3f);
    EXPECT_TRUE(a->isFlipWhenActionDone);
    EXPECT_FALSE(a->allowDoAnyActionWhenTrigger);
    EXPECT_TRUE(a->modifyMoveSpeedWhenPlayAction);
    EXPECT_FLOAT_EQ(a->moveSpeedWhenPlayAction, 2);
    EXPECT_FLOAT_EQ(a->moveSpeedWhenActionDone, 4);
    EXPECT_EQ(a->force, (engine::Vector2{6, 9}));
    // The list sizes are asserted before indexing, since operator[] on a short vector would be
    // undefined behaviour; a list checked without its size is read through at(), which throws
    // instead.
    ASSERT_EQ(a->GetSlowMotionTimes().size(), 1u);
    EXPECT_FLOAT_EQ(a->GetSlowMotionTimes()[0].startSlowMotionValue, 0.9f);
    ASSERT_EQ(a->GetAnimTimes().size(), 2u);
    EXPECT_EQ(a->GetAnimTimes()[0].animName, "n1_jump_air_aim");
    EXPECT_EQ(a->GetAimTimes().at(0).startAngle, -30);
    EXPECT_TRUE(a->GetFlipTimes().at(0).doFlip);
    EXPECT_TRUE(a->isTutorial);
    EXPECT_FLOAT_EQ(a->tutorialTime, 0.6f);
    ASSERT_NE(a->tutorial.get(), nullptr);
    // The tutorial has to point back at the very trigger that owns it, not merely exist.
    EXPECT_EQ(a->tutorial->actionTrigger.get(), a);

    // The file names the next action as text; in the copy it has become a pointer to that trigger.
    // Action1 is the last link and gives null.
    EXPECT_EQ(a->GetNextActionTrigger(), b);  // the chain, by name
    EXPECT_EQ(b->GetNextActionTrigger(), nullptr);
    EXPECT_FALSE(b->allowDoActionWhenTrigger);
    EXPECT_EQ(b->GetDestinationPositions(), (std::vector<engine::Vector2>{{31, 1}, {33, 0}}));  // world points
    EXPECT_FLOAT_EQ(b->moveTrackingSpeed, 3);

    // The trigger area the hero runs into, at the authored place.
    auto* area = a->gameObject().GetComponent<engine::BoxCollider2D>();
    // The area must be a trigger, because a solid box would stop the hero instead of starting the
    // action.
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isTrigger());
    EXPECT_FLOAT_EQ(a->GetPosX(), 12);
}

// Follows the first trigger to its two enemies and one hostage. The first enemy carries health,
// timing and animation values; the second covers the balloon and an enemy that doesn't fire.
TEST_F(LevelBuild, GroupsAreRealFiguresWithTheirAuthoredFields) {
    LevelMap* map = Copy();
    ASSERT_NE(map, nullptr);
    ActionTrigger* a = map->FindActionTrigger("Action0");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetEnemiesCount(), 2);
    EnemyController* e0 = a->enemies[0].get();
    ASSERT_NE(e0, nullptr);
    EXPECT_EQ(e0->gameObject().name, "Enemy0");
    EXPECT_EQ(e0->actionTrigger.get(), a);
    // Action0 stands at x 12, so a world x of 16 puts the enemy 4 units to its right. Reading the
    // authored offset as a world position would leave him at 4.
    EXPECT_FLOAT_EQ(e0->transform().position().x, 16);  // local to the trigger
    EXPECT_EQ(e0->GetMaxHealth(), 2);
    // A new figure starts at full health: current and maximum are both 2.
    EXPECT_EQ(e0->currentHealth, 2);
    EXPECT_FLOAT_EQ(e0->deadGainVelocity, 3);
    EXPECT_FLOAT_EQ(e0->maxExplosionForce, 2);
    EXPECT_EQ(e0->colliderAnim, AnimName::n6_die_up2);
    EXPECT_EQ(e0->animTimes.at(0).animName, "shoot");
    EXPECT_FLOAT_EQ(e0->aimTimes.at(0).startAngle, 180);
    EXPECT_EQ(e0->enemyFireTime.GetFireTimes(), (std::vector<float>{1.4f, 1.9f}));
    EXPECT_NE(e0->gameObject().transform().Find("Head"), nullptr);
    EXPECT_FALSE(e0->isActive);  // asleep until the hero reaches the trigger

    EnemyController* e1 = a->enemies[1].get();
    ASSERT_NE(e1, nullptr);
    EXPECT_FALSE(e1->enemyFireTime.doFire);
    ASSERT_NE(e1->enemyBalloon.get(), nullptr);
    // The link runs both ways: the enemy knows his balloon and the balloon knows the enemy it
    // carries.
    EXPECT_EQ(e1->enemyBalloon->enemyController.get(), e1);
    EXPECT_FALSE(e1->enemyBalloon->wasDestroy);

    ASSERT_EQ(a->hostages.size(), 1u);
    HostageController* h = a->hostages[0].get();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->gameObject().name, "Hostage0");
    EXPECT_TRUE(h->isAlive);
    EXPECT_FLOAT_EQ(h->deadGainVelocity, 1);
    EXPECT_EQ(h->colliderAnim, AnimName::n4_die);
}

// The boss hangs on the map instead of on a trigger's enemy list, so his actionTrigger is null.
// Action2 reaches him through its own boss pointer and an index into his schedules.
TEST_F(LevelBuild, TheBossBelongsToTheMapAndItsActionPoints) {
    LevelMap* map = Copy();
    ASSERT_NE(map, nullptr);
    EnemyController* boss = map->GetBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->gameObject().name, "Boss");
    EXPECT_TRUE(boss->isBoss);
    EXPECT_EQ(boss->actionTrigger.get(), nullptr);
    EXPECT_EQ(boss->GetMaxHealth(), 12);
    ASSERT_EQ(boss->bossAimAndFireTimes.size(), 2u);
    EXPECT_EQ(boss->bossAimAndFireTimes[1].GetEnemyFireTime().GetFireTimes(), std::vector<float>{0.5f});
    EXPECT_FLOAT_EQ(map->GetBossTrans()->position().x, 48);

    ActionTrigger* bossAction = map->FindActionTrigger("Action2");
    ASSERT_NE(bossAction, nullptr);
    EXPECT_TRUE(bossAction->isBoss);
    // The index counts from 0, so 1 picks the second of the two schedules checked above.
    EXPECT_EQ(bossAction->bossTriggerIndex, 1);
    EXPECT_EQ(bossAction->boss.get(), boss);
    // An ordinary action gets no boss even though the level has one.
    EXPECT_EQ(map->FindActionTrigger("Action0")->boss.get(), nullptr);
}

// Covers the three collider kinds (edge, polygon and box), then casts a ray to prove that the
// ground is really in the physics world, and ends with the props and the camera limits.
TEST_F(LevelBuild, GeometryAndPropsAreSolidTaggedAndNamed) {
    LevelMap* map = Copy();
    ASSERT_NE(map, nullptr);
    engine::Transform* grounds = &map->groundsParent->transform();
    EXPECT_EQ(grounds->Find("MetalCeiling0")->gameObject().tag, "Metal");
    EXPECT_EQ(grounds->Find("MetalCeiling0")->gameObject().layer(), 3);
    EXPECT_NE(grounds->Find("MetalCeiling0")->gameObject().GetComponent<engine::EdgeCollider2D>(), nullptr);
    EXPECT_NE(grounds->Find("Ramp0")->gameObject().GetComponent<engine::PolygonCollider2D>(), nullptr);
    EXPECT_FALSE(grounds->Find("Ground0")->gameObject().GetComponent<engine::BoxCollider2D>()->isTrigger());
    // A frame has to pass before the ray is cast, so that the new colliders have taken their
    // places.
    Frame();
    // The ray starts at height 3 and goes straight down for up to 10 units, so it meets the ground
    // surface at y 0 after 3 units.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({5, 3}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().tag, "Ground");
    EXPECT_NEAR(hit.point.y, 0, 1e-3);

    engine::Transform* tankObject = map->transform().Find("Props/Tank0");
    ASSERT_NE(tankObject, nullptr);
    // The component is searched for in the children too, so the test doesn't depend on which
    // object of the prop carries it.
    auto* tank = tankObject->gameObject().GetComponentInChildren<ExploseObstance>();
    ASSERT_NE(tank, nullptr);
    EXPECT_FLOAT_EQ(tank->radius, 2.5f);
    // The authored layers 0 and 10 end up joined in a single mask.
    EXPECT_EQ(tank->targetMask, engine::LayerMask::Of(0) | engine::LayerMask::Of(10));
    engine::Transform* weight = map->transform().Find("Props/Weight0");
    ASSERT_NE(weight, nullptr);
    auto* lock = weight->gameObject().GetComponentInChildren<DumbbellLock>();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->isLook);

    EXPECT_FLOAT_EQ(map->GetMaxCamPostion()->position().x, 70);
    EXPECT_FLOAT_EQ(map->GetMinCamPosition()->position().x, -2);
}

// Each ground look paints the level's earth its own way and caps a box with its band (earth keeps the
// plain look of the first levels); steel stays steel whatever the level walks on.
TEST_F(LevelBuild, TheGroundLookPaintsTheEarthAndLeavesTheSteel) {
    // The box is 4 wide and 2 high, so around its centre its top lies at y 1. The band checks
    // below rest on that.
    GeometryRecord box;
    box.name = "G";
    box.size = {4, 2};
    GeometryRecord steel = box;
    steel.tag = "Metal";
    engine::Transform& parent = play->transform();
    std::vector<uint32_t> bodies;
    for (GroundLook look : {GroundLook::Earth, GroundLook::Grass, GroundLook::Snow, GroundLook::Stone,
                            GroundLook::Sand, GroundLook::Asphalt}) {
        // Adds the number of the look to every failure message inside the loop.
        SCOPED_TRACE(static_cast<int>(look));
        const auto* ground = LevelFile::BuildGeometry(box, engine->scene(), parent, look)
                                 ->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(ground, nullptr);
        const engine::Color body = ground->shapes.at(0).color;
        // Packs the colour as 0xRRGGBB so that looks can be compared as whole numbers. For earth,
        // red 107, green 84 and blue 64 give 0x6b5440. Rounding matters because a channel times
        // 255 can land just below its whole number, and a plain cast would cut it one too low.
        bodies.push_back(static_cast<uint32_t>(std::lround(body.r * 255) << 16 | std::lround(body.g * 255) << 8 |
                                               std::lround(body.b * 255)));
        if (look == GroundLook::Earth) {
            EXPECT_EQ(ground->shapes.size(), 1u);
        } else {
            ASSERT_EQ(ground->shapes.size(), 2u);
            // Both start far outside the box, so the first point replaces them. With the top at 1
            // and the bottom near 0.7, the band is 0.3 thick on a box 2 high.
            float top = -1e9f, bottom = 1e9f;
            for (engine::Vector2 p : ground->shapes[1].points) top = std::max(top, p.y), bottom = std::min(bottom, p.y);
            EXPECT_FLOAT_EQ(top, 1);                     // along the box's top
            EXPECT_NEAR(bottom, 0.7f, 1e-4f);            // a band, not a cover
        }
        // The same box tagged Metal must keep one shape in one fixed colour, with no band, under
        // each look in the list.
        const auto* plate = LevelFile::BuildGeometry(steel, engine->scene(), parent, look)
                                ->GetComponent<engine::SpriteRenderer>();
        ASSERT_EQ(plate->shapes.size(), 1u);
        EXPECT_EQ(plate->shapes[0].color, engine::Color::Hex(0x9aa6b2));
    }
    // This check comes before the sort, while the first entry still belongs to Earth, the first
    // look in the list.
    EXPECT_EQ(bodies.front(), 0x6b5440u);  // the earth of the hand-made levels
    // std::unique only notices equal neighbours, hence the sort. It returns the old end exactly
    // when nothing was removed, that is, when the six colours differ.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(std::unique(bodies.begin(), bodies.end()), bodies.end()) << "two looks share a body colour";
}

// The trigger's place and the spawn point are separate values: the area is at x 44 while the hero
// comes back at 44.5. A checkpoint not yet reached has its light off.
TEST_F(LevelBuild, CheckpointsSpawnWhereAuthored) {
    LevelMap* map = Copy();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetCheckPointTriggersCount(), 2);
    CheckpointTrigger* second = map->GetCheckpointTrigger(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->checkpointIndex, 1);
    EXPECT_FLOAT_EQ(second->GetPosX(), 44);
    EXPECT_EQ(second->GetSpawmPosition(), (engine::Vector2{44.5f, 0}));
    EXPECT_FALSE(second->light->activeSelf());
}

// A player sees where the level resumes: the booth changes its look and its light comes on once reached.
TEST_F(LevelBuild, ABoothLightsUpWhenItsCheckpointIsReached) {
    LevelMap* map = Copy();
    ASSERT_NE(map, nullptr);
    CheckpointTrigger* cp = map->GetCheckpointTrigger(0);
    ASSERT_NE(cp, nullptr);
    ASSERT_TRUE(cp->boothSR);
    ASSERT_FALSE(cp->boothSprs[0].empty());
    ASSERT_FALSE(cp->boothSprs[1].empty());
    // The checks below tell the two drawings apart by their number of shapes alone, so the counts
    // have to differ or a booth that never changed would pass.
    EXPECT_NE(cp->boothSprs[0].size(), cp->boothSprs[1].size());  // two different drawings
    EXPECT_EQ(cp->boothSR->shapes.size(), cp->boothSprs[0].size());
    EXPECT_FALSE(cp->light->activeSelf());
    // The light has something to show, and the booth stands on the ground under the trigger area.
    EXPECT_GT(cp->light->transform().childCount(), 0);
    // The booth is placed 2 units below the centre of its trigger area.
    EXPECT_FLOAT_EQ(cp->boothSR->transform().position().y, cp->transform().position().y - 2);
    // Reaching the checkpoint is played by a direct call, so no hero has to run through the area.
    cp->ActiveCheckPoint();
    EXPECT_EQ(cp->boothSR->shapes.size(), cp->boothSprs[1].size());
    EXPECT_TRUE(cp->light->activeSelf());
    // The other checkpoint is untouched.
    EXPECT_EQ(map->GetCheckpointTrigger(1)->boothSR->shapes.size(), cp->boothSprs[0].size());
}

// Both decorations exist in every copy made here and the shop type decides which one is active:
// None shows neither, Lucky the first, Weapon the second. The camera target stays at x 61 for all
// three.
TEST_F(LevelBuild, TheShopShowsTheDecorationOfItsType) {
    struct Case {
        ShopType type;
        bool lucky, gun;
    };
    for (const Case& c : {Case{ShopType::None, false, false}, Case{ShopType::Lucky, true, false},
                          Case{ShopType::Weapon, false, true}}) {
        LevelMap* map = Copy(c.type);
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->shopPosTrigger.get(), nullptr);
        EXPECT_EQ(map->shopPosTrigger->shopType, c.type);
        EXPECT_EQ(map->shopPosTrigger->luckyShop->activeSelf(), c.lucky);
        EXPECT_EQ(map->shopPosTrigger->gunShop->activeSelf(), c.gun);
        // Each form is drawn: art under it, standing where the trigger area meets the ground.
        for (engine::GameObject* form : {map->shopPosTrigger->luckyShop.get(), map->shopPosTrigger->gunShop.get()}) {
            EXPECT_GE(form->transform().childCount(), 2) << form->name;
            EXPECT_NE(form->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>(), nullptr);
        }
        EXPECT_FLOAT_EQ(map->shopPosTrigger->targetCameraFollow->position().x, 61);
        // The old level is removed and a frame run before the next type is built, so that the
        // copies don't pile up in the scene.
        engine->scene().Destroy(&map->gameObject());
        Frame();
    }
}

// Each play is a fresh copy: what one play changed never reaches the next.
TEST_F(LevelBuild, EveryCopyStartsAsAuthored) {
    LevelMap* first = Copy();
    ASSERT_NE(first, nullptr);
    ActionTrigger* a = first->FindActionTrigger("Action0");
    // Two kinds of state are spoilt, a flag on the trigger and the health of an enemy, so a later
    // copy that shared either with the first would show it.
    a->isTutorial = false;
    a->enemies[0]->currentHealth = 0;
    engine->scene().Destroy(&first->gameObject());
    Frame();
    LevelMap* second = Copy();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->FindActionTrigger("Action0")->isTutorial);
    // Back at the authored 2, not the 0 left by the first copy.
    EXPECT_EQ(second->FindActionTrigger("Action0")->enemies[0]->currentHealth, 2);
}

}  // namespace
