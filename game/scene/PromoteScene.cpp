// Cross-promotion and reminders: the promotion cards of the settings and quit dialogs, the more-games
// grid opened from the home screen, and the reminder manager, from data/scene/promote.json (node trees
// as in the dialogs' file, whose styles they share) and data/promote/ (the built-in game list).
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/services/DesktopNotificationService.h"
#include "engine/services/DesktopPackageManager.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/scene/DialogNodes.h"
#include "game/scene/GameSceneParts.h"
#include "game/presentation/AudioManager.h"
#include "game/services/LocalNotificationManager.h"
#include "game/services/MoreGameController.h"
#include "game/services/PromoteController.h"
#include "game/ui/UIHomePanel.h"

using dialog_nodes::Builder;
using dialog_nodes::Wiring;
using engine::GameObject;
using engine::Transform;
using nlohmann::json;

namespace {

// One entry of "games". The id links a card to its PromoteObject, and the art names the set drawn
// as its icon. The tagline may be left out and is then empty.
struct GameLook {
    std::string id, art, name, tagline;
};

// Looks only at the direct children of the canvas and returns the first with exactly this name, or
// null. The callers report a missing panel themselves, since only they know which field named it.
Transform* PanelOf(Transform& canvas, const std::string& name) {
    for (Transform* c : canvas.children())
        if (c->gameObject().name == name) return c;
    return nullptr;
}

// Fills the controller's settings and makes its package manager. Without a "settings" object it
// returns before either, and the controller keeps the values it was created with.
void ReadSettings(DataReader& r, const std::filesystem::path& dataFolder, PromoteController& promote) {
    const json* s = r.Member(r.root(), "", "settings", false, true);
    if (!s) return;
    std::string list;
    r.Read(*s, "settings", "list", list, true);
    // The list is a path inside the data folder. Its whole text is handed over unparsed, and a
    // file that cannot be read is recorded as a fault of this field.
    if (!list.empty()) {
        if (std::optional<std::string> text = engine::Files::ReadAll(dataFolder / list)) promote.builtInList = *text;
        else r.Fail("settings.list", "names no readable file of data/");
    }
    r.Read(*s, "settings", "excludedPackage", promote.excludedPackage, true);
    engine::DesktopPackageManager::ProgramMap programs;
    if (const json* map = r.Member(*s, "settings", "packages", false, false)) {
        // The keys are package names chosen by the file, so the map is walked instead of being
        // asked for known fields. Without a map the package manager is still made, with no
        // programs in it.
        for (auto it = map->begin(); it != map->end(); ++it) {
            std::string program;
            r.Read(*map, "settings.packages", it.key(), program, true);
            programs[it.key()] = program;
        }
    }
    PromoteController::packageManager = std::make_shared<engine::DesktopPackageManager>(std::move(programs));
    // The page template belongs to the general settings file, not to the promotion file, so it
    // needs a reader of its own.
    DataReader game(dataFolder, "settings.json");
    game.Read(game.root(), "", "storeAppPageTemplate", promote.storePageTemplate, false);
}

std::vector<GameLook> ReadGames(DataReader& r) {
    std::vector<GameLook> games;
    const json* list = r.Member(r.root(), "", "games", true, true);
    // A missing list ends the loop at once and gives no games. File order is kept, and each place
    // later lists its ids in that order. The index goes into the location text, so a fault in the
    // second game is reported at "games[1]".
    for (size_t i = 0; list && i < list->size(); ++i) {
        const std::string at = "games[" + std::to_string(i) + "]";
        GameLook g;
        r.Read((*list)[i], at, "id", g.id, true);
        r.Read((*list)[i], at, "art", g.art, true);
        r.Read((*list)[i], at, "name", g.name, true);
        r.Read((*list)[i], at, "tagline", g.tagline, false);
        games.push_back(std::move(g));
    }
    return games;
}

// One card per game in the panel named by the place; every card hidden until it is shown.
void BuildPlace(Builder& b, Transform& canvas, PromoteController& promote, const std::vector<GameLook>& games,
                const char* place, std::vector<PromoteObject>& objs) {
    DataReader& r = b.reader();
    const json* places = r.Member(r.root(), "", "places", false, true);
    const json* p = places ? r.Member(*places, "places", place, false, false) : nullptr;
    // A place the file does not describe still gets one entry for each game, with no object to
    // show. This is the same form BuildPromotion gives to the places that have no cards.
    if (!p) {
        for (const GameLook& g : games) objs.push_back({g.id, nullptr});
        return;
    }
    const std::string at = std::string("places.") + place;
    std::string panelName;
    r.Read(*p, at, "panel", panelName, true);
    Transform* panel = PanelOf(canvas, panelName);
    const json* node = r.Member(*p, at, "node", false, true);
    if (!panel || !node) {
        if (!panel) r.Fail(at + ".panel", "names no panel of the canvas");
        return;
    }
    for (const GameLook& g : games) {
        // Each game gets its own copy of the same node tree, renamed after its id so that the
        // cards in one panel can be told apart.
        GameObject* go = b.Node(*node, panel, at + ".node");
        go->name = "Promote_" + g.id;
        Wiring w(r, *go);
        // Each part is looked up and checked on its own, so a card that lacks one of them still
        // gets the others filled in.
        if (auto* icon = w.Get<engine::Image>("Icon")) {
            icon->sprite = b.Art(g.art);
            if (!icon->sprite) r.Fail("games." + g.id + ".art", "names no set of an art file");
        }
        if (auto* name = w.Get<engine::Text>("Name")) name->text = g.name;
        if (auto* tagline = w.Get<engine::Text>("Tagline")) tagline->text = g.tagline;
        // The click does not say which card was pressed; the controller decides what to open. It
        // is held by reference, so it must live as long as the cards.
        w.OnClick("GetButton", [&promote] { promote.OpenUrl(); });
        go->SetActive(false);
        objs.push_back({g.id, go});
    }
}

// Builds the grid of further games, hidden, and wires the home screen's button to it. The builder
// comes as a shared pointer because the cell factory below keeps a copy: cells are made after this
// function has returned, and `cell` points into the JSON the builder's reader holds. A plain
// reference would leave both dangling.
void BuildMoreGames(std::shared_ptr<Builder> b, Transform& canvas) {
    DataReader& r = b->reader();
    const json* m = r.Member(r.root(), "", "moreGames", false, true);
    const json* node = m ? r.Member(*m, "moreGames", "node", false, true) : nullptr;
    const json* cell = m ? r.Member(*m, "moreGames", "cell", false, true) : nullptr;
    // The grid needs both trees. Without either, nothing is made, and the home button is left out
    // too, as it would have nothing to open.
    if (!node || !cell) return;
    GameObject* overlay = b->Node(*node, &canvas, "moreGames.node");
    const bool shown = overlay->activeSelf();
    overlay->SetActive(false);  // the controller starts when the grid is first shown
    auto* controller = overlay->AddComponent<MoreGameController>();
    Wiring w(r, *overlay);
    GameObject* grid = w.Object("Frame/Grid");
    // This is null when the scene file lacks the grid node; the layout is then skipped.
    controller->parent = grid;
    if (grid) {
        auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        // The values the layout component starts with serve as fallbacks, so the file may give
        // only some of these fields.
        if (const json* g = r.Member(*m, "moreGames", "grid", false, false)) {
            layout->cellSize = b->ReadPair(*g, "moreGames.grid", "cellSize", layout->cellSize);
            layout->spacing = b->ReadPair(*g, "moreGames.grid", "spacing", layout->spacing);
            r.Read(*g, "moreGames.grid", "columns", layout->constraintCount, false, 1, 6);
        }
    }
    // Closing only hides the overlay, so the next opening shows the same object again. The button
    // lies inside the overlay, so the captured pointer is valid whenever it can be clicked.
    w.OnClick("Frame/CloseButton", [overlay] {
        AudioManager::PlayHandle(ClipName::ButtonClick, 1);
        overlay->SetActive(false);
    });
    // Each call builds a new cell under the given parent and returns its GameItem with the parts
    // bound. A part whose node is missing stays null in the item. The click handlers capture the
    // item by pointer, which holds because it sits on the root of the same cell as the buttons.
    controller->gameItemPrefab = [b, cell](Transform* parent) {
        GameObject* go = b->Node(*cell, parent, "moreGames.cell");
        Wiring cw(b->reader(), *go);
        auto* item = go->AddComponent<GameItem>();
        item->icon = cw.Get<engine::Image>("Icon");
        item->nameGame = cw.Get<engine::Text>("Name");
        item->openBtn = cw.Get<engine::Button>("OpenButton");
        item->downloadBtn = cw.Get<engine::Button>("DownloadButton");
        // A button on the cell's root is optional, so it is fetched directly and checked before
        // use.
        item->button = go->GetComponent<engine::Button>();
        if (auto* star = cw.Get<engine::Image>("Stars/Star")) {
            // Horizontal filling lets part of the star image's width be shown instead of the
            // whole.
            star->fillMethod = engine::Image::FillMethod::Horizontal;
            item->star = star;
        }
        // Both buttons and the cell itself lead to the same handler, so telling the cases apart is
        // left to the item.
        for (const char* button : {"OpenButton", "DownloadButton"}) cw.OnClick(button, [item] { item->OnClick(); });
        if (item->button) item->button->onClick.Add([item] { item->OnClick(); });
        return item;
    };
    const json* items = r.Member(*m, "moreGames", "items", true, true);
    for (size_t i = 0; items && i < items->size(); ++i) {
        const json& e = (*items)[i];
        const std::string at = "moreGames.items[" + std::to_string(i) + "]";
        Item item;
        std::string icon;
        r.Read(e, at, "id", item.id, true);
        r.Read(e, at, "starRate", item.starRate, true, 4.f, 5.f);
        r.Read(e, at, "packageName", item.packageName, true);
        r.Read(e, at, "idIOS", item.idIOS, false);
        r.Read(e, at, "name", item.name, true);
        r.Read(e, at, "icon", icon, true);
        // An entry whose icon is not found is reported but still added to the list, without a
        // sprite.
        item.icon = b->Art(icon);
        if (!item.icon) r.Fail(at + ".icon", "names no set of an art file");
        // The item is moved from here, so anything that reads it must stay above this line.
        controller->listGames.push_back(std::move(item));
    }

    // The home screen's button opens the grid.
    const json* home = r.Member(r.root(), "", "homeButton", false, false);
    // The home button is optional; the grid exists without it.
    if (!home) return;
    std::string panelName;
    r.Read(*home, "homeButton", "panel", panelName, true);
    Transform* panel = PanelOf(canvas, panelName);
    const json* button = r.Member(*home, "homeButton", "node", false, true);
    if (!panel || !button) {
        if (!panel) r.Fail("homeButton.panel", "names no panel of the canvas");
        return;
    }
    GameObject* go = b->Node(*button, panel, "homeButton.node");
    if (auto* bt = go->GetComponent<engine::Button>()) {
        bt->onClick.Add([overlay] {
            // The home panel is looked up at the click, not while building, since managers claim
            // their instances only once the scene runs. The grid opens even if there is no panel.
            if (UIHomePanel* h = UIHomePanel::instance.get()) h->OnClick_MoreGameButton();
            overlay->SetActive(true);
        });
    }
    // The overlay was hidden before its controller was added. By now the cell factory and the game
    // list are filled in, so a controller that starts here finds both.
    if (shown) overlay->SetActive(true);
}

}  // namespace

bool BuildPromotion(engine::Scene& scene, Transform& canvas, const GameSceneOptions& options) {
    auto b = std::make_shared<Builder>(options.dataFolder, "scene/promote.json");
    DataReader& r = b->reader();
    auto* promote = scene.CreateGameObject("PromoteController")->AddComponent<PromoteController>();
    ReadSettings(r, options.dataFolder, *promote);
    // The games must be read before any place is built, because both the bare id entries and the
    // cards are made from this list.
    const std::vector<GameLook> games = ReadGames(r);
    // Only the settings and quit dialogs show a promotion; the other places keep their ids.
    for (auto* objs : {&promote->homeObjs, &promote->playObjs, &promote->endObjs, &promote->winObjs,
                       &promote->pauseObjs, &promote->bannerObjs, &promote->interObjs})
        for (const GameLook& g : games) objs->push_back({g.id, nullptr});
    BuildPlace(*b, canvas, *promote, games, "Setting", promote->settingObjs);
    BuildPlace(*b, canvas, *promote, games, "Quit", promote->quitObjs);
    BuildMoreGames(b, canvas);

    scene.CreateGameObject("LocalNotificationManager")->AddComponent<LocalNotificationManager>();
    // The service belongs to the class, not to the component made above, so building the scene
    // again replaces it.
    LocalNotificationManager::service =
        std::make_shared<engine::DesktopNotificationService>(engine::Application::persistentDataPath());
    // The same reader serves the games, the places and the grid, so a fault recorded by any of
    // these steps shows in this result.
    return r.ok();
}
