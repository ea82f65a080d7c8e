// The effects of the real game scene: pools pre-filled from the scene data and dressed in their
// particle looks, the popups placed over world points and hiding themselves, the fireworks' sounds,
// and a broken look refused with its place named.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/EffectFireworkSound.h"
#include "game/presentation/EffectManager.h"
#include "game/presentation/EffectPopupAnimation.h"
#include "game/presentation/UIEffectManager.h"
#include "tests/game/core/GameSceneFixture.h"

using engine::Vector3;

namespace {
int CountPlayed(const std::array<ClipName, 3>& names) {
    int n = 0;
    // Counts over the whole list of played clips, not over one frame, so callers compare running
    // totals. A clip adds one at most, even if its name stands twice in names.
    for (const AudioManager::PlayedClip& c : AudioManager::instance->playedClips)
        n += std::count(names.begin(), names.end(), c.clipName) > 0 ? 1 : 0;
    return n;
}

// Adds up the live particles of the systems found under the effect, so a look made of several
// layers gives one number.
int Particles(const engine::GameObject& effect) {
    std::vector<engine::ParticleSystem*> systems;
    effect.GetComponentsInChildren(systems, true);
    int n = 0;
    for (auto* s : systems) n += s->particleCount();
    return n;
}
}  // namespace

// Adds only a suite name to GameSceneFixture. The tests start with Boot, except the broken-look
// one, which must change dataFolder before the scene is built.
class EffectSceneTest : public GameSceneFixture {};

TEST_F(EffectSceneTest, PoolsArePreFilledSwitchedOffAndPlayTheirLooks) {
    Boot();
    EffectManager& m = *EffectManager::instance;
    // An empty pool would let the loop below pass without checking anything.
    ASSERT_FALSE(m.effectBloods.empty());
    ASSERT_FALSE(m.effectExplosions.empty());
    for (const auto& blood : m.effectBloods) EXPECT_FALSE(blood->IsActive());
    // Taken before the first use, so that a pool growing on demand would be noticed.
    const size_t bloods = m.effectBloods.size();

    EffectExplosion* explosion = m.GetEffectExplosion();
    explosion->Setup(Vector3{3, 1, 0});
    explosion->DoEffect();
    EffectBlood* blood = m.GetEffectBlood();
    blood->Setup(Vector3{0, 1, 0}, Vector3{1, 0, 0});
    blood->DoEffect();
    Frame();
    EXPECT_GT(Particles(explosion->gameObject()), 10) << "flash, fire, smoke and debris go off";
    EXPECT_GT(Particles(blood->gameObject()), 5);
    // The first uses of a level come from the pre-made instances.
    EXPECT_EQ(m.effectBloods.size(), bloods);

    m.Clear();
    EXPECT_FALSE(explosion->IsActive());
    EXPECT_FALSE(blood->IsActive());
}

TEST_F(EffectSceneTest, TheCoinSparkleGoesOffWhereTheCoinLandsForOneSecond) {
    Boot();
    EffectCollected* sparkle = UIEffectManager::instance->GetEffectCollected();
    ASSERT_NE(sparkle, nullptr);
    sparkle->Setup(Vector3{120, -80, 0});
    sparkle->DoEffect();
    // The sparkle takes the point as given, whereas the popups below convert a world point through
    // their canvas.
    EXPECT_EQ(sparkle->transform().position(), (Vector3{120, -80, 0}));
    Frame();
    EXPECT_GT(Particles(sparkle->gameObject()), 0);
    // With the frame above this makes 59 frames, just under a second; two more make 61, just over.
    Frames(58);
    EXPECT_TRUE(sparkle->IsActive());
    Frames(2);
    EXPECT_FALSE(sparkle->IsActive());
}

TEST_F(EffectSceneTest, PopupsAppearOverTheWorldPointAndHideWhenTheirAnimationEnds) {
    Boot();
    UIEffectManager& ui = *UIEffectManager::instance;
    engine::Camera* world = CameraManager::instance->GetMainCamera();
    ASSERT_NE(world, nullptr);
    // Measured from the camera, so the test does not depend on where the scene data puts it.
    const Vector3 hit = world->transform().position() + Vector3{2, 1.5f, 10};

    EffectHeadShoot* popup = ui.GetEffectHeadShoot();
    ASSERT_NE(popup, nullptr);
    popup->Setup(hit);
    popup->DoEffect();
    const engine::Canvas* canvas = popup->gameObject().GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The expected place comes from the popup's own canvas, since the same world point lands
    // elsewhere as camera and canvas change.
    const Vector3 expected = canvas->GameWorldToInterfaceWorld(hit, *world);
    EXPECT_NEAR(popup->transform().position().x, expected.x, 0.01f);
    EXPECT_NEAR(popup->transform().position().y, expected.y, 0.01f);
    EXPECT_TRUE(popup->IsActive());

    // Its own animation hides it, in real time even when the game is slowed.
    engine::Time::timeScale = 0.25f;
    // Read from the component so that a retimed animation does not break the test.
    const float duration = popup->GetComponent<EffectPopupAnimation>()->motion.duration;
    // Stops two frames short of the end, and the four frames below go past it: a duration of 1 s
    // would give 58 and then 62. Counted in game time at a quarter speed, the popup would still be
    // showing.
    Frames(static_cast<int>(duration * 60) - 2);
    EXPECT_TRUE(popup->IsActive());
    EXPECT_GT(popup->transform().position().y, expected.y) << "it rises as it fades";
    Frames(4);
    EXPECT_FALSE(popup->IsActive());
    engine::Time::timeScale = 1;

    // Clearing a level hides popups still showing.
    EffectNoAmmo* noAmmo = ui.GetEffectNoAmmo();
    noAmmo->Setup(hit);
    noAmmo->DoEffect();
    EffectHeadShoot* again = ui.GetEffectHeadShoot();
    EXPECT_EQ(again, popup) << "the hidden popup is handed out again";
    again->Setup(hit);
    again->DoEffect();
    // Few enough frames that the popups are still animating, which leaves the hiding to
    // ClearEffect.
    Frames(3);
    ui.ClearEffect();
    EXPECT_FALSE(noAmmo->IsActive());
    EXPECT_FALSE(again->IsActive());
}

TEST_F(EffectSceneTest, EveryRocketFiredAndBurstIsHeard) {
    Boot();
    EffectFirework* firework = UIEffectManager::instance->effectFirework;
    ASSERT_NE(firework, nullptr);
    ASSERT_FALSE(firework->fireworkParticles.empty());
    const EffectFireworkSound& sound = *firework->effectFireworkSounds[0];
    Frames(2);
    EXPECT_EQ(Particles(firework->gameObject()), 0) << "the fireworks wait for their cue";

    firework->DoEffect();
    Frame();
    // The number of rockets depends on the scene data, so it is read from the live particles
    // instead of being fixed here.
    const int rockets = Particles(firework->gameObject());
    EXPECT_EQ(CountPlayed(sound.fireworkFireClipNames), rockets);

    // Two rockets from one system in one frame: two firing clips in that frame.
    firework->fireworkParticles[0]->Emit(2);
    Frame();
    EXPECT_EQ(CountPlayed(sound.fireworkFireClipNames), rockets + 2);
    EXPECT_EQ(CountPlayed(sound.fireworkExplosionClipNames), 0);

    // Rockets burst at the end of their life: an explosion clip each, and the camera shakes.
    for (int i = 0; i < 120 && CountPlayed(sound.fireworkExplosionClipNames) == 0; ++i) Frame();
    // The loop waits at most 120 frames, two seconds, and stops at the first explosion clip, so
    // the shake is checked in the frame of the burst.
    EXPECT_GT(CountPlayed(sound.fireworkExplosionClipNames), 0);
    EXPECT_TRUE(CameraShake::instance->isShaking);

    // Stopped, it is silent and empty, and stays shown for the next show.
    firework->Deactive();
    // Taken after Deactive and compared over the whole list, so a late firing or explosion clip
    // would both show.
    const size_t played = AudioManager::instance->playedClips.size();
    Frames(30);
    EXPECT_EQ(AudioManager::instance->playedClips.size(), played);
    EXPECT_EQ(Particles(firework->gameObject()), 0);
    EXPECT_TRUE(firework->IsActive());
}

TEST_F(EffectSceneTest, ABrokenLookIsRefusedWithItsPlaceAndThePoolStillServes) {
    // A copy of the game's data with one colour spelled wrong.
    const std::filesystem::path copy = folder / "data";
    std::filesystem::copy(dataFolder, copy, std::filesystem::copy_options::recursive);
    nlohmann::json scene;
    // The stream is a temporary that closes at the end of the statement, so the same file can be
    // opened for writing below. The writer likewise closes before the scene is built.
    std::ifstream(copy / "scene/game.json") >> scene;
    // On a non-const json, operator[] creates missing keys instead of failing, so this path must
    // match the scene file's layout and the path in the expected message.
    scene["EffectManager"]["EffectBlood"]["layers"][0]["startColor"] = "red";
    std::ofstream(copy / "scene/game.json") << scene.dump(2);
    // Switched only now, because the copy above still reads from the real folder.
    dataFolder = copy;

    StartEngine();
    // The build reports failure yet leaves a manager in the scene, which the rest of the test
    // relies on.
    EXPECT_FALSE(BuildGameScene(engine->scene(), {dataFolder}));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "scene/game.json: EffectManager.EffectBlood.layers[0].startColor: expected a colour "
                              "\"#RRGGBB\" or \"#RRGGBBAA\""));
    Frame();
    EffectBlood* blood = EffectManager::instance->GetEffectBlood();
    ASSERT_NE(blood, nullptr);
    blood->Setup(Vector3{0, 0, 0}, Vector3{1, 0, 0});
    blood->DoEffect();
    Frame();
    EXPECT_TRUE(blood->IsActive());
}
