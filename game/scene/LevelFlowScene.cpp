#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levelflow/ActionTimeController.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/Tutorial.h"
#include "game/scene/DataReader.h"
#include "game/scene/GameSceneParts.h"

namespace {

struct OverlayLook {
    int sortingOrder = 40;
    float dimAlpha = 0.55f;
    std::string caption = "TAP TO SHOOT";
    float fontSize = 72;
    float captionY = 0.3f;  // height of the caption, as a fraction of the screen
};

// The tutorial hint over the whole screen: a dimmed veil and a caption. The veil swallows the tap
// that answers the hint, so it does not also reach the play screen and fire.
engine::GameObject* BuildTutorialOverlay(engine::Scene& scene, const OverlayLook& look) {
    engine::GameObject* root = scene.CreateGameObject("TutorialOverlay");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = look.sortingOrder;

    engine::GameObject* veil = engine::CreateUIObject("Veil", &root->transform());
    veil->GetComponent<engine::RectTransform>()->Stretch();
    auto* image = veil->AddComponent<engine::Image>();
    image->color = engine::Color{0, 0, 0, look.dimAlpha};

    engine::GameObject* captionObject = engine::CreateUIObject("Caption", &root->transform());
    auto* rect = captionObject->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0, look.captionY}, {1, look.captionY});
    rect->SetSizeDelta({0, look.fontSize * 2});
    auto* caption = captionObject->AddComponent<engine::Text>();
    caption->text = look.caption;
    caption->fontSize = look.fontSize;
    caption->alignment = engine::TextAlign::Center;
    caption->verticalAlignment = engine::TextVAlign::Middle;
    caption->wrap = false;
    caption->raycastTarget = false;

    root->SetActive(false);
    return root;
}

}  // namespace

// The action clock, the parent of the level copies and the shared tutorial overlay, with their scene
// values from scene/levelflow.json.
bool BuildLevelFlow(engine::Scene& scene, const GameSceneOptions& options) {
    DataReader r(options.dataFolder, "scene/levelflow.json");
    OverlayLook look;
    if (const auto* o = r.Member(r.root(), "", "TutorialOverlay", false, false)) {
        const char* at = "TutorialOverlay";
        r.Read(*o, at, "sortingOrder", look.sortingOrder, false, -100000, 100000);
        r.Read(*o, at, "dimAlpha", look.dimAlpha, false, 0.f, 1.f);
        r.Read(*o, at, "caption", look.caption, false);
        r.Read(*o, at, "fontSize", look.fontSize, false, 1.f, 500.f);
        r.Read(*o, at, "captionY", look.captionY, false, 0.f, 1.f);
    }

    scene.CreateGameObject("ActionTimeController")->AddComponent<ActionTimeController>();
    if (GameplayController* flow = GameplayController::instance)
        flow->levelCloneParent = scene.CreateGameObject("LevelClones", &flow->transform());
    Tutorial::sharedOverlay = BuildTutorialOverlay(scene, look);
    return r.ok();
}
