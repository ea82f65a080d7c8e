// The camera rig of the real game scene, with its values from data/scene/game.json.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "game/levelflow/SlowMotion.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/CameraZoom.h"
#include "tests/game/core/GameSceneFixture.h"

using CameraSceneTest = GameSceneFixture;

TEST_F(CameraSceneTest, TheBootStartsTheZoomOnTheTaggedCameraInsideTheFollowRig) {
    Boot();
    CameraManager& manager = *CameraManager::instance;
    // Fatal on failure, because the lines below dereference the camera.
    ASSERT_TRUE(manager.mainCam);
    EXPECT_EQ(manager.mainCam->gameObject().tag, "MainCamera");
    EXPECT_EQ(manager.mainCam->orthographicSize, 10);
    EXPECT_EQ(CameraZoom::instance->cam.get(), manager.mainCam.get());

    // The shake jitters the camera inside what the follow moves.
    ASSERT_TRUE(CameraFollow::instance && CameraShake::instance);
    // The follow moves the parent and the shake the child's local position, so the two add up
    // instead of overwriting each other.
    EXPECT_EQ(CameraShake::instance->transform().parent(), CameraFollow::instance->trans);
    EXPECT_EQ(CameraShake::instance->GetComponent<engine::Camera>(), manager.mainCam.get());
    EXPECT_EQ(CameraFollow::instance->offsetPos, (engine::Vector3{0, 2, -10}));
    EXPECT_EQ(CameraFollow::instance->maxPos.y, 4);
    // Over ground ending at -10, a half height of 13.5 plus the 0.5 margin puts the lowest centre
    // at 4, exactly maxPos.y.
    EXPECT_EQ(CameraZoom::instance->maxZoom, 13.5f);
    EXPECT_EQ(CameraFollow::instance->confineMargin, 0.5f);
    EXPECT_TRUE(SlowMotion::instance);

    // 0.8 of the default 10 is 8; exact equality needs the ease to finish within these ten frames.
    CameraZoom::ZoomHandle(0.8f);
    Frames(10);
    EXPECT_EQ(manager.mainCam->orthographicSize, 8);
}

TEST_F(CameraSceneTest, UpsideDownZoomLimitsAreRefusedByName) {
    // A copy of the data whose zoom limits are inverted.
    const std::filesystem::path copy = folder / "data";
    std::filesystem::copy(dataFolder, copy, std::filesystem::copy_options::recursive);
    nlohmann::json values;
    std::ifstream(copy / "scene/game.json") >> values;
    // maxZoom stays at 13.5, so 30 alone inverts the range.
    values["CameraZoom"]["minZoom"] = 30;
    // The temporary stream closes when this statement ends, so the file is complete before the
    // build reads it.
    std::ofstream(copy / "scene/game.json") << values.dump(2);

    StartEngine();
    EXPECT_FALSE(BuildGameScene(engine->scene(), {copy}));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "scene/game.json: CameraZoom.minZoom: must not be above maxZoom"));
}
