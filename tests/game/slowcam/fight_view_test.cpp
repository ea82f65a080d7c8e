// What a player sees of a level on a 540 x 960 phone: every view the camera can take is covered by the
// backdrop and the ground, a standing figure is at least 60 pixels tall, and in the boss fight the
// "BOSS FIGHT!" banner announces, leaves, and never stands over the aim line. Every level file of
// data/levels is checked, so new levels obey it as they come.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LevelRun.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Format.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimator.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/LevelFile.h"
#include "game/levelflow/LevelMap.h"
#include "game/levelflow/ShopPosTrigger.h"
#include "game/player/PlayerAimController.h"
#include "game/player/PlayerAnimController.h"
#include "game/player/PlayerController.h"
#include "game/presentation/BackgroundManager.h"
#include "game/presentation/BackgroundParallax.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraZoom.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlayPanel.h"
#include "tests/game/core/GameSceneFixture.h"

namespace {

using engine::Rect;

constexpr float kMinFigurePixels = 60;
constexpr float kScreenHeight = 960;  // the fixture's pretend screen is 540 x 960
constexpr float kStrongestShake = 0.5f;  // an explosive tank's shake moves the camera up to this much

int ShippedLevelCount() {
    int n = 0;
    while (std::filesystem::exists(std::filesystem::path(KORVANE_DATA_DIR) / "levels" / LevelFile::FileName(n))) ++n;
    return n;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
Rect Grown(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

class FightView : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        shippedLevels = true;
    }

    engine::Camera& Camera() { return *engine::Camera::main(); }

    // What is wrong with the view `view` of the level being played: the backdrop or the ground leaves
    // part of it bare. Empty when it is covered.
    std::string Bare(const Rect& view) {
        std::vector<BackgroundParallax*> layers;
        BackgroundManager::instance->gameObject().GetComponentsInChildren(layers);  // the active weather's
        for (BackgroundParallax* layer : layers) {
            if (layer->factor != 1 || !layer->followY) continue;
            const auto* sprite = layer->GetComponent<engine::SpriteRenderer>();
            if (!sprite) continue;
            layer->Place();
            Rect sky;
            if (sprite->GetWorldBounds(sky) && !Inside(view, sky))
                return "the sky " + layer->gameObject().name + " ends inside the view";
        }
        // Below the view's bottom edge there must be ground all the way across it.
        std::vector<std::pair<float, float>> spans;
        const LevelMap* map = GameplayController::instance->GetLevelMap();
        for (engine::Transform* g : map->groundsParent->transform().children()) {
            const auto* sprite = g->gameObject().GetComponent<engine::SpriteRenderer>();
            Rect b;
            if (g->gameObject().tag == "Ground" && sprite && sprite->GetWorldBounds(b) && b.y <= view.y)
                spans.emplace_back(b.x, b.x + b.width);
        }
        std::sort(spans.begin(), spans.end());
        float covered = view.x;
        for (const auto& [from, to] : spans)
            if (from <= covered) covered = std::max(covered, to);
        if (covered < view.x + view.width)
            return engine::Format("the ground leaves the view bare from x {0:0.0} (view {1:0.0} to {2:0.0}, bottom {3:0.0})",
                                  covered, view.x, view.x + view.width, view.y);
        return {};
    }

    // The hero standing, feet to the top of the head, in pixels of a 960 pixel tall screen at orthographic
    // size `size`.
    float HeroPixels(float size) {
        const engine::Transform* head = PlayerController::instance->GetTrans()->Find("Head");
        const auto* box = head ? head->gameObject().GetComponent<engine::BoxCollider2D>() : nullptr;
        EXPECT_TRUE(box);
        const float height = box ? box->offset().y + box->size().y / 2 : 0;
        return height * kScreenHeight / (2 * size);
    }

    Rect ScreenRect(const engine::RectTransform& rect) {
        const engine::Canvas& canvas = rect.canvas()->rootCanvas();
        const Rect w = rect.worldRect();
        const engine::Vector2 a = canvas.WorldToScreen({w.x, w.y, 0}), b = canvas.WorldToScreen({w.x + w.width, w.y + w.height, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    Rect ScreenRect(const Rect& world) {
        const engine::Vector3 a = Camera().WorldToScreenPoint({world.x, world.y, 0}),
                              b = Camera().WorldToScreenPoint({world.x + world.width, world.y + world.height, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
};

// Wherever the camera is asked to be in a level - far outside the level's ends included, at both ends of
// the height band - at each size the zoom can take, shaken as hard as anything shakes it.
TEST_F(FightView, EveryViewTheCameraCanTakeIsCoveredAndKeepsTheFiguresReadable) {
    const int levels = ShippedLevelCount();
    ASSERT_GT(levels, 0);
    Boot();
    const CameraZoom& zoom = *CameraZoom::instance;
    CameraFollow& follow = *CameraFollow::instance;
    EXPECT_GE(HeroPixels(zoom.maxZoom), kMinFigurePixels);
    for (int index = 0; index < levels; ++index) {
        SCOPED_TRACE(engine::Format("level index {0}", index));
        ASSERT_TRUE(Controller().CreateLevel_Korvane(index, true));
        Frame();
        const LevelMap& map = *GameplayController::instance->GetLevelMap();
        const float left = map.startPosition->transform().position().x - 30,
                    right = map.endPosition->transform().position().x + 30;
        std::string first;
        for (float size : {zoom.minZoom, zoom.zoomDefault, zoom.maxZoom}) {
            Camera().orthographicSize = size;
            for (float y : {follow.minPos.y, follow.maxPos.y}) {
                for (float x = left; x <= right && first.empty(); x += 1) {
                    follow.trans->SetPosition(follow.Confined({x, y, follow.trans->position().z}, size, Camera().aspect()));
                    first = Bare(Grown(Camera().viewRect(), kStrongestShake));
                    if (!first.empty()) first += engine::Format(" asked for ({0:0.0}, {1:0.0}) at size {2}", x, y, size);
                }
            }
        }
        EXPECT_EQ(first, "");
    }
}

// A hero who aims while the banner is still announcing the fight sees his line at once.
TEST_F(FightView, ABannerStillUpWhenTheHeroAimsGoesAtOnce) {
    Boot();
    int boss = 0;
    while (!LevelFile::Load(KORVANE_DATA_DIR, "levels/" + LevelFile::FileName(boss))->isBoss) ++boss;
    ASSERT_TRUE(Controller().CreateLevel_Korvane(boss, true));
    UIManager::instance->OnHomePlayBtClk();
    Frame(1.0 / 30);
    const UIPlayPanel& hud = *UIPlayPanel::instance;
    ASSERT_TRUE(hud.bossFight->activeInHierarchy());
    EXPECT_EQ(hud.bossFightMotion->currentState(), "Enter");
    AimTime sweep;
    sweep.endTime = 3;
    PlayerAimController::instance->StartAim(&sweep);
    Frame(1.0 / 30);
    EXPECT_FALSE(hud.bossFight->activeSelf());
}

// Faults in the banner's motion are named, and the scene refuses to build on them.
TEST_F(FightView, FaultsInTheBannersMotionAreRefusedByName) {
    const std::filesystem::path copy = folder / "data";
    std::filesystem::copy(dataFolder, copy, std::filesystem::copy_options::recursive);
    nlohmann::json shipped;
    std::ifstream(copy / "scene/ui.json") >> shipped;
    struct Case {
        const char* name;
        const char* path;  // inside UIPlayPanel.bossFightMotion
        nlohmann::json value;
        const char* error;
    };
    const Case cases[] = {
        {"a next state that does not exist", "/states/Enter/next", "Nowhere",
         "scene/ui.json: UIPlayPanel.bossFightMotion.states.Enter.next: names no state: Nowhere"},
        {"keys out of time order", "/states/Exit/alpha", nlohmann::json::parse("[[1, 1], [0, 0]]"),
         "scene/ui.json: UIPlayPanel.bossFightMotion.states.Exit.alpha[1]: expected [time from 0 to 1 in order, value]"},
        {"an alpha above 1", "/states/Hold/alpha", nlohmann::json::parse("[[0, 1], [1, 2]]"),
         "scene/ui.json: UIPlayPanel.bossFightMotion.states.Hold.alpha[1]: expected a number from 0 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json ui = shipped;
        ui["UIPlayPanel"]["bossFightMotion"][nlohmann::json::json_pointer(c.path)] = c.value;
        std::ofstream(copy / "scene/ui.json") << ui.dump(1);
        log->Clear();
        StartEngine();
        EXPECT_FALSE(BuildGameScene(engine->scene(), {copy}));
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, c.error)) << c.error;
        StopEngine();
    }
}

// The boss levels played by the bot, frame by frame, as the player sees them.
class BossFightView : public FightView, public ::testing::WithParamInterface<int> {};

TEST_P(BossFightView, IsFramedReadablyAndItsBannerComesGoesAndClearsTheAimLine) {
    const int index = GetParam();
    Boot();
    app::LevelRun run(index, app::LevelRun::Player::Bot);
    std::optional<int> code;
    bool bannerShown = false, bannerGone = false, aimed = false;
    float largest = 0, smallestFigure = 1e9f;
    std::string bare, covered;
    for (int frame = 0; !code && frame < 30 * 60 * 3; ++frame) {
        Frame(1.0 / 30);
        code = run.AfterFrame(engine->scene());
        const GameplayController* play = GameplayController::instance.get();
        if (!play || !play->GetLevelMap() || !play->isPlaying) continue;
        largest = std::max(largest, Camera().orthographicSize);
        if (bare.empty()) {
            bare = Bare(Camera().viewRect());
            if (!bare.empty()) bare += engine::Format(" at frame {0}, size {1:0.00}", frame, Camera().orthographicSize);
        }
        if (PlayerController::instance->isAlive)
            smallestFigure = std::min(smallestFigure, HeroPixels(Camera().orthographicSize));

        const UIPlayPanel& hud = *UIPlayPanel::instance;
        const bool bannerUp = hud.bossFight->activeInHierarchy() &&
                              engine::CanvasGroup::AlphaOf(*hud.bossFight) > 0.01f;
        bannerShown = bannerShown || bannerUp;
        bannerGone = bannerGone || (bannerShown && !hud.bossFight->activeSelf());
        const PlayerAimController* aim = PlayerAimController::instance.get();
        Rect line;
        if (aim->isAiming && aim->aimLineRenderer && aim->aimLineRenderer->isActiveAndEnabled() &&
            aim->aimLineRenderer->GetWorldBounds(line)) {
            aimed = true;
            const auto* rect = hud.bossFight->GetComponent<engine::RectTransform>();
            if (bannerUp && covered.empty() && Overlap(ScreenRect(*rect), ScreenRect(line)))
                covered = engine::Format("the banner stands over the aim line at frame {0}", frame);
        }
    }
    ASSERT_EQ(code, 0) << "the bot did not win the boss level";
    EXPECT_LE(largest, CameraZoom::instance->maxZoom);
    EXPECT_EQ(bare, "");
    EXPECT_GE(smallestFigure, kMinFigurePixels);
    EXPECT_TRUE(bannerShown);
    EXPECT_TRUE(bannerGone);
    EXPECT_TRUE(aimed);
    EXPECT_EQ(covered, "");
}

std::vector<int> BossLevels() {
    std::vector<int> levels;
    for (int i = 0, n = ShippedLevelCount(); i < n; ++i)
        if (std::optional<LevelRecord> r = LevelFile::Load(KORVANE_DATA_DIR, "levels/" + LevelFile::FileName(i)); r && r->isBoss)
            levels.push_back(i);
    return levels;
}

INSTANTIATE_TEST_SUITE_P(Levels, BossFightView, ::testing::ValuesIn(BossLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return engine::Format("Level{0:00}", info.param); });

}  // namespace
