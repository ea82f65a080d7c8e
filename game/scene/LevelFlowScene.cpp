#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "game/levelflow/ActionTimeController.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/HandRate.h"
#include "game/levelflow/Tutorial.h"
#include "game/scene/DataReader.h"
#include "game/scene/GameSceneParts.h"
#include "game/presentation/EffectLook.h"

namespace {

// The tapping hand over the play area: it comes down on the screen once a turn, and where its
// fingertip lands the tap burst goes off.
struct HandLook {
    engine::Vector2 anchor{0.62f, 0.46f};  // where the fingertip taps, as fractions of the screen
    float size = 260;                      // canvas units
    float period = 1.2f;                   // seconds of real time a turn (the game is paused meanwhile)
    float press = 0.35f;                   // the moment of the turn the finger touches (0..1)
    float pressScale = 0.86f;
    float pressDrop = 26;                  // canvas units the hand moves down to touch
    EffectLook tapFx;
};

struct OverlayLook {
    int sortingOrder = 40;
    float dimAlpha = 0.55f;
    std::string caption = "TAP TO SHOOT";
    float fontSize = 72;
    float captionY = 0.3f;  // height of the caption, as a fraction of the screen
    HandLook hand;
};

// The fingertip of "icon_hand" in its unit box.
constexpr engine::Vector2 kFingertip{-0.12f, 0.5f};

void BuildHand(engine::Transform& overlay, const HandLook& look, const std::filesystem::path& dataFolder,
               int sortingOrder) {
    engine::GameObject* hand = engine::CreateUIObject("Hand", &overlay);
    // A canvas of its own, above the tap burst, so the finger stays in front of the ripple.
    hand->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder + 2;
    auto* rect = hand->GetComponent<engine::RectTransform>();
    rect->SetAnchors(look.anchor, look.anchor);
    rect->SetSizeDelta({look.size, look.size});
    // The rectangle's pivot is the fingertip, so the press and its scale close on the point it taps.
    rect->SetPivot({0.5f + kFingertip.x, 0.5f + kFingertip.y});
    auto* image = hand->AddComponent<engine::Image>();
    image->raycastTarget = false;
    if (const auto icons = engine::ShapeLibrary::Load(dataFolder / "art" / "icons.json"))
        if (const auto* shapes = icons->Get("icon_hand")) image->sprite = engine::Sprite::FromShapes(*shapes, {1, 1});

    // Under the hand's canvas in drawing order, on the interface layer, in real time.
    engine::GameObject* fx = engine::CreateUIObject("TapFx", &overlay);
    auto* fxRect = fx->GetComponent<engine::RectTransform>();
    fxRect->SetAnchors(look.anchor, look.anchor);
    fxRect->SetAnchoredPosition({0, -look.pressDrop});  // where the pressed fingertip is
    fx->SetLayer(engine::kUILayer);
    std::vector<engine::ParticleSystem*> systems = look.tapFx.Build(*fx, engine::kUILayer);
    for (engine::ParticleSystem* p : systems) {
        p->useUnscaledTime = true;
        p->sortingOrder = sortingOrder + 1;
    }

    auto* animator = hand->AddComponent<engine::UIAnimator>();
    animator->useUnscaledTime = true;
    const float p = look.press;
    engine::UIAnimationClip tap;
    tap.duration = look.period;
    tap.loop = true;
    tap.scale = engine::Curve{{{0, 1}, {p * 0.7f, 1}, {p, look.pressScale}, {p + 0.1f, look.pressScale}, {p + 0.25f, 1}, {1, 1}}};
    tap.offsetY = engine::Curve{{{0, 0}, {p * 0.7f, 0}, {p, -look.pressDrop}, {p + 0.1f, -look.pressDrop}, {p + 0.25f, 0}, {1, 0}}};
    tap.events = {{p, HandRate::kHandDownEvent}};
    animator->AddState("Tap", tap);
    animator->defaultState = "Tap";
    auto* rate = hand->AddComponent<HandRate>();
    if (!systems.empty()) rate->particleSystem = systems.front();
}

// The tutorial hint over the whole screen: a dimmed veil and a caption. The veil swallows the tap
// that answers the hint, so it does not also reach the play screen and fire.
engine::GameObject* BuildTutorialOverlay(engine::Scene& scene, const OverlayLook& look,
                                         const std::filesystem::path& dataFolder) {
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

    BuildHand(root->transform(), look.hand, dataFolder, look.sortingOrder);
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
        if (const auto* h = r.Member(*o, at, "Hand", false, false)) {
            const char* hat = "TutorialOverlay.Hand";
            HandLook& hand = look.hand;
            r.Read(*h, hat, "x", hand.anchor.x, false, 0.f, 1.f);
            r.Read(*h, hat, "y", hand.anchor.y, false, 0.f, 1.f);
            r.Read(*h, hat, "size", hand.size, false, 1.f, 2000.f);
            r.Read(*h, hat, "period", hand.period, false, 0.1f, 10.f);
            r.Read(*h, hat, "press", hand.press, false, 0.05f, 0.7f);
            r.Read(*h, hat, "pressScale", hand.pressScale, false, 0.1f, 2.f);
            r.Read(*h, hat, "pressDrop", hand.pressDrop, false, -500.f, 500.f);
            hand.tapFx.Read(r, *h, hat, "tapFx");
        }
    }

    scene.CreateGameObject("ActionTimeController")->AddComponent<ActionTimeController>();
    if (GameplayController* flow = GameplayController::instance)
        flow->levelCloneParent = scene.CreateGameObject("LevelClones", &flow->transform());
    Tutorial::sharedOverlay = BuildTutorialOverlay(scene, look, options.dataFolder);
    return r.ok();
}
