/*
 * Builds the loading screen and, separately, the recipe by which the game scene is loaded. The
 * recipe is a list of small load steps, one for each JSON file it finds, followed by a build
 * function that makes the scene. BuildLoadingScene does not run that recipe: it gives GameLoader a
 * callback that produces it, along with the bar and the caption of the screen. Both halves list
 * the skeletons folder through the same helpers, so the figures placed off screen are the ones the
 * recipe preloads, as long as the folder does not change in between.
 */
#include "game/scene/LoadingScene.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/core/GameLoader.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The JSON files of a data folder below `sub`, in name order (the order of loading steps must not
// depend on the file system).
std::vector<fs::path> JsonFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    // With an error code passed in, a folder that cannot be opened gives an empty range instead of
    // an exception, so the caller gets no files.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The attachment set lies among the skeletons but is loaded by another cache call and cannot be
// shown as a figure, so both users of that folder must sort it out.
bool IsAttachmentSet(const fs::path& p) { return p.filename() == "weapons.json"; }

// The pivot is the centre, so `pos` moves the centre of the rectangle. Where the anchors span the
// parent, `size` is added to the parent's size: the bar's -16 inside the 760 by 64 frame gives 744
// by 48.
RectTransform* UIRect(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
                      Vector2 size) {
    RectTransform* rt = CreateUIObject(name, parent)->GetComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

VectorShape Panel(Color from, Color to, float radius) {
    VectorShape s;
    s.kind = ShapeKind::RoundedRect;
    s.cornerRadius = radius;
    s.color = from;
    s.gradient = true;
    s.gradientTo = to;
    return s;
}

Text* Label(const char* name, Transform* parent, Vector2 pos, Vector2 size, const char* text, float fontSize, Color c) {
    RectTransform* rt = UIRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    Text* t = rt->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAlign::Center;
    t->verticalAlignment = TextVAlign::Middle;
    t->color = c;
    return t;
}
}  // namespace

SceneRecipe GameSceneRecipe(const GameSceneOptions& options) {
    SceneRecipe r;
    const fs::path data = options.dataFolder;
    for (const fs::path& p : JsonFiles(data / "skeletons")) {
        // Each step holds its own copy of the path, because the steps run after this list of files
        // is gone.
        if (IsAttachmentSet(p)) r.loadSteps.push_back([p] { SkeletonDataCache::GetAttachments(p); });
        else r.loadSteps.push_back([p] { SkeletonDataCache::Preload(p); });
    }
    // Reading the data files once warms the disk cache and finds a broken file before the scene does.
    for (const char* sub : {"catalogue", "scene"})
        for (const fs::path& p : JsonFiles(data / sub))
            r.loadSteps.push_back([p] {
                // The parsed content is thrown away. A file that cannot be opened reads as empty
                // input, which is not valid JSON either, so it is logged too; the step then ends
                // normally.
                std::ifstream in(p);
                if (nlohmann::json::accept(in) == false) Log::Error("Data file is not valid JSON: " + p.string());
            });
    // The options are copied into the function, since the recipe outlives this call.
    r.build = [options](Scene& scene) { BuildGameScene(scene, options); };
    return r;
}

void BuildLoadingScene(Scene& scene, const GameSceneOptions& options) {
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::Hex(0x0f1424);
    camera->cullingMask &= ~(1u << kUILayer);

    Canvas* canvas = scene.CreateGameObject("LoadingCanvas")->AddComponent<Canvas>();
    Transform* root = &canvas->transform();

    RectTransform* bg = UIRect("Background", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    bg->gameObject().AddComponent<Image>()->shape = Panel(Color::Hex(0x0b0f1d), Color::Hex(0x24305e), 0);

    Label("Title", root, {0, 260}, {1000, 220}, "KORVANE", 170, Color::Hex(0xffd34e));
    Label("Tagline", root, {0, 120}, {1000, 80}, "tap at the right moment", 48, Color::Hex(0xc9d3f0));

    RectTransform* frame = UIRect("BarFrame", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -260}, {760, 64});
    frame->gameObject().AddComponent<Image>()->shape = Panel(Color::Hex(0x10162a), Color::Hex(0x1b2444), 32);
    RectTransform* fill = UIRect("Bar", &frame->transform(), {0, 0}, {1, 1}, {0, 0}, {-16, -16});
    Image* bar = fill->gameObject().AddComponent<Image>();
    // The radius is half the bar's height of 48, as the frame's 32 is half of 64, so both have
    // fully round ends.
    bar->shape = Panel(Color::Hex(0xff8a1f), Color::Hex(0xffd34e), 24);
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    Text* caption = Label("LoadingText", root, {0, -360}, {760, 90}, "LOADING", 56, Color::White());
    // With left alignment the first letter stays put when the text changes length. The box is 760
    // wide and centred at 180, so the text begins at -200.
    caption->alignment = TextAlign::Left;
    caption->rectTransform().SetAnchoredPosition({180, -360});

    GameObject* loaderObject = scene.CreateGameObject("GameLoader");
    GameLoader* loader = loaderObject->AddComponent<GameLoader>();
    loader->loadingText = caption;
    loader->loadingBar = bar;
    loader->gameScene = [options] { return GameSceneRecipe(options); };
    // This list also drives the loop over the figures below, so it must be filled first.
    for (const fs::path& p : JsonFiles(options.dataFolder / "skeletons"))
        if (!IsAttachmentSet(p)) loader->skeletonDataAssets.push_back(p);

    // The figures, shown once off screen so their first real frame costs nothing extra.
    GameObject* models = scene.CreateGameObject("ModelsLoader");
    models->transform().SetPosition({1000, 1000});
    loader->modelsLoader = models;
    for (const fs::path& p : loader->skeletonDataAssets) {
        GameObject* m = scene.CreateGameObject(p.stem().string(), &models->transform());
        m->AddComponent<SkeletonAnimation>(p);
    }
}
