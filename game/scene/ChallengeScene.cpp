// The challenge level list and the challenge tutorial, built from data/scene/challenge.json with the
// dialogs' node builder (its styles first, then the dialogs'). The list's buttons are copies of the file's "levelButton" node laid out in a
// grid of "grid.columns" columns of "grid.cell" steps, one per challenge level, made when the list starts.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/DataReader.h"
#include "game/scene/DialogNodes.h"
#include "game/scene/GameSceneParts.h"
#include "game/ui/UIRicoletPanel.h"

using nlohmann::json;
using engine::GameObject;
using engine::Transform;

namespace {

// Reports a missing node and returns null, so the wiring can go on and one run logs all the nodes
// that are missing.
GameObject* Find(DataReader& r, GameObject& root, std::string_view path) {
    Transform* t = root.transform().Find(path);
    if (!t) r.Fail(root.name + "/" + std::string(path), "missing node");
    return t ? &t->gameObject() : nullptr;
}

// Gives one error per path: Find has already reported a missing node, so only a node without a
// button is reported here.
void OnClick(DataReader& r, GameObject& root, std::string_view path, std::function<void()> f) {
    GameObject* go = Find(r, root, path);
    engine::Button* b = go ? go->GetComponent<engine::Button>() : nullptr;
    if (b) b->onClick.Add(std::move(f));
    else if (go) r.Fail(root.name + "/" + std::string(path), "node lacks the button it is wired by");
}

}  // namespace

// Both panels are expected in the file. A missing one is logged and skipped, and the other is
// still built and wired.
bool BuildChallengePanels(engine::Scene& /*scene*/, Transform& canvas, const GameSceneOptions& options) {
    // Shared because the button factory below keeps a copy: the list makes its buttons after this
    // function has returned, and they need the builder's styles and reader then.
    auto nodes = std::make_shared<dialog_nodes::Builder>(options.dataFolder, "scene/challenge.json");
    DataReader& r = nodes->reader();
    const json& root = r.root();
    const json* panels = r.Member(root, "", "panels", false, true);
    // Returns null for a panel the file lacks. When "panels" itself is missing that was reported
    // above, and the names are not reported again.
    const auto build = [&](const char* name) -> GameObject* {
        const json* node = panels ? r.Member(*panels, "panels", name, false, true) : nullptr;
        return node ? nodes->Node(*node, &canvas, std::string("panels.") + name) : nullptr;
    };

    if (GameObject* go = build("UIRicoletPanel")) {
        auto* list = go->AddComponent<UIRicoletPanel>();
        list->levelRicoletBtsParent = Find(r, *go, "Frame/Levels");
        OnClick(r, *go, "Frame/CloseButton", [list] { list->OnClick_CloseButton(); });
        dialog_nodes::PopIn(Find(r, *go, "Frame"));
        // The defaults stand for whatever "grid" doesn't give. A "cell" list that is not exactly
        // two numbers also leaves the default step.
        int columns = 6;
        engine::Vector2 cell{146, 136};
        if (const json* grid = r.Member(root, "", "grid", false, true)) {
            r.Read(*grid, "grid", "columns", columns, false, 1, 20);
            if (const json* c = r.Member(*grid, "grid", "cell", true, false); c && c->size() == 2 && (*c)[0].is_number() &&
                                                                             (*c)[1].is_number())
                cell = {(*c)[0].get<float>(), (*c)[1].get<float>()};
        }
        const json* button = r.Member(root, "", "levelButton", false, true);
        if (button) {
            // The sprites keep this order in borderSprs, so a change here also changes which frame
            // each index of that array means.
            const std::array<const char*, 4> looks = {"cellLocked", "cellOpen", "cellPassed", "cellCurrent"};
            std::array<std::shared_ptr<engine::Sprite>, 4> sprites;
            engine::Vector2 size{124, 124};
            // The frames are drawn at the size the template gives its own rectangle.
            if (const json* s = button->contains("size") ? &(*button)["size"] : nullptr; s && s->size() == 2)
                size = {(*s)[0].get<float>(), (*s)[1].get<float>()};
            // Made once and shared by all the buttons, rather than once per button.
            for (size_t i = 0; i < looks.size(); ++i) sprites[i] = nodes->StyleSprite(looks[i], size);
            const json node = *button;
            // The buttons fill the grid from the top left; the scene data outlives the list.
            list->uILevelRicoletButtonPrf = [nodes, node, sprites, columns, cell, list](Transform& parent) {
                // The number of buttons already in the list is the new one's index. Each button
                // must therefore be added to uILevelRicoletButtons before the next is made, or two
                // would share a name and a cell.
                const int i = static_cast<int>(list->uILevelRicoletButtons.size());
                GameObject* go = nodes->Node(node, &parent, "levelButton");
                go->name = "Level" + std::to_string(i + 1);
                auto* rt = go->GetComponent<engine::RectTransform>();
                const float width = cell.x * static_cast<float>(columns);
                // The grid is centred on x = 0 and its top edge lies at y = 700; the halves put
                // the button in the middle of its cell. With 6 columns of 146 by 136 the width is
                // 876, so index 0 lands at (-365, 632) and index 7, the second column of the
                // second row, at (-219, 496).
                rt->SetAnchoredPosition({-width / 2 + cell.x * (static_cast<float>(i % columns) + 0.5f),
                                         700 - cell.y * (static_cast<float>(i / columns) + 0.5f)});
                auto* b = go->AddComponent<UILevelRicoletButton>();
                b->borderImg = go->GetComponent<engine::Image>();
                // The frames are whole sprites: the image no longer tints them with the template's colour.
                if (engine::Image* img = b->borderImg.get()) img->color = engine::Color::White();
                b->borderSprs = sprites;
                // Unlike Find this logs nothing: a template without one of these children leaves
                // that pointer null.
                auto child = [go](const char* name) -> GameObject* {
                    Transform* t = go->transform().Find(name);
                    return t ? &t->gameObject() : nullptr;
                };
                b->pass = child("Pass");
                b->lockIcon = child("Lock");
                b->levelTxtObj = child("LevelText");
                b->levelTxt = b->levelTxtObj ? b->levelTxtObj->GetComponent<engine::Text>() : nullptr;
                b->currentLevelTxtObj = child("CurrentText");
                b->currentLevelTxt = b->currentLevelTxtObj ? b->currentLevelTxtObj->GetComponent<engine::Text>() : nullptr;
                // The handler may hold the plain pointer because both components sit on the same
                // object.
                if (auto* button = go->GetComponent<engine::Button>()) button->onClick.Add([b] { b->OnClick_LevelButton(); });
                return b;
            };
        }
    }
    if (GameObject* go = build("UIRicoletTutorialPanel")) {
        auto* tutorial = go->AddComponent<UIRicoletTutorialPanel>();
        // Find reports a missing node here, and the OnClick below looks up the same path again.
        if (GameObject* submit = Find(r, *go, "Frame/SubmitButton")) tutorial->submitButton = submit->GetComponent<engine::Button>();
        OnClick(r, *go, "Frame/SubmitButton", [tutorial] { tutorial->OnClick_SubmitBt(); });
        dialog_nodes::PopIn(Find(r, *go, "Frame"));
    }
    // The button template is built only when the list calls the factory, so mistakes inside it are
    // logged later and don't show in this result.
    return r.ok();
}
