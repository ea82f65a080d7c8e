/*
 * Builds a grid of game cells from listGames, where a click launches an installed game or opens a
 * store page. Start fits the grid to the screen, then creates the cells and keeps them in items.
 * When focus returns, SetUpItems asks for the install state again and re-initialises the cells.
 * That state comes from PromoteController when there is one, and clicks go through its package
 * manager or its StorePage.
 */
#include "game/services/MoreGameController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/PackageManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PromoteController.h"
#include "game/ui/ExternalPage.h"
#include "game/ui/UIManager.h"

void GameItem::Init(const Item& item) {
    isInstalled = item.isInstalled;
    if (engine::Image* i = icon.get()) i->sprite = item.icon;
    if (engine::Text* t = nameGame.get()) {
        std::string upper = item.name;
        // The lambda takes unsigned char because std::toupper is undefined for negative char
        // values. It works byte by byte.
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        t->text = upper;
    }
    // The star shows only the part of the rating above 4: 4.7 fills about 0.7 of it, 4 or less
    // leaves it empty, and 5 or more fills it.
    if (engine::Image* s = star.get()) s->SetFillAmount(std::clamp(item.starRate - 4.f, 0.f, 1.f));
    packagename = item.packageName;
    idIOS = item.idIOS;
    nameLog = item.id;
    // This game's own entry only shows itself.
    const bool self = item.packageName == engine::Application::identifier();
    if (engine::Button* o = openBtn.get()) o->gameObject().SetActive(isInstalled && !self);
    if (engine::Button* d = downloadBtn.get()) d->gameObject().SetActive(!isInstalled && !self);
    if (engine::Button* b = button.get()) b->interactable = !self;
}

void GameItem::OnClick() {
    if (packagename.empty()) return;
    // Cleared only after the empty-package check, so a click on a cell without a package leaves
    // the flag alone.
    GameManager::focusEnable = false;
    if (isInstalled) {
        AnalyticsManager::LogEvent("ad_sg_moregame_" + nameLog + "_open");
        std::string error;
        const auto& pm = PromoteController::packageManager;
        // A missing package manager and a failed launch end the same way, with a warning and the
        // developer page instead of the game.
        if (!pm || !pm->Launch(packagename, error)) {
            engine::Log::Warning("MoreGame: cannot launch " + packagename + (error.empty() ? "" : ": " + error));
            ExternalPage::Open(GameManager::developerPageLink);
        }
        return;
    }
    AnalyticsManager::LogEvent("ad_sg_moregame_" + nameLog + "_click");
    PromoteController* promote = PromoteController::instance.get();
    ExternalPage::Open(promote ? promote->StorePage(packagename) : std::string());
}

void MoreGameController::FitScreen() {
    const engine::RenderSystem* screen = engine::RenderSystem::current();
    const float w = screen ? static_cast<float>(screen->width()) : 0, h = screen ? static_cast<float>(screen->height()) : 0;
    // Without a render system or a height the ratio is taken as 9:16, which lands in the branch
    // that changes neither grid nor scale.
    const float ratio = h > 0 ? w / h : 0.5625f;
    auto* grid = parent ? parent->GetComponent<engine::GridLayoutGroup>() : nullptr;
    // Width over height, widest first: 1536x2048 gives 0.75, 1200x1920 gives 0.625, 1080x1920
    // gives 0.5625 and 1080x2160 gives 0.5, one for each branch.
    if (ratio >= 0.7f) {
        engine::Log::Info("Screen: 3:4");
        scale = {1, 1, 1};
    } else if (ratio >= 0.62f) {
        engine::Log::Info("Screen: 10:16");
        // This multiplies the spacing already set, so a second run of FitScreen would double it
        // again.
        if (grid) grid->spacing = grid->spacing * 2.f;
        scale = {1.1f, 1.1f, 1.1f};
    } else if (ratio >= 0.55f) {
        engine::Log::Info("Screen: 9:16");
    } else {
        engine::Log::Info("Screen: 9:18, 9:18.5");
        if (grid) {
            grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = 3;
            grid->spacing = grid->spacing * 0.2f;
        }
        scale = {0.9f, 0.9f, 0.9f};
    }
}

void MoreGameController::Start() {
    // Comes before the loop because each cell copies scale as it is created.
    FitScreen();
    for (Item& item : listGames) {
        GameItem* cell = gameItemPrefab && parent ? gameItemPrefab(&parent->transform()) : nullptr;
        if (!cell) continue;
        cell->transform().SetLocalScale(scale);
        if (PromoteController* promote = PromoteController::instance.get())
            item.isInstalled = promote->CheckAppInstallation(item.packageName);
        cell->Init(item);
        items.emplace_back(cell);
    }
}

void MoreGameController::SetUpItems() {
    PromoteController* promote = PromoteController::instance.get();
    for (size_t i = 0; i < items.size() && i < listGames.size(); ++i) {
        GameItem* cell = items[i].get();
        if (!cell) continue;
        // Without a PromoteController the entry keeps the install state it last had.
        if (promote) listGames[i].isInstalled = promote->CheckAppInstallation(listGames[i].packageName);
        cell->Init(listGames[i]);
    }
}

// The grid covers the screen: the back key stays with it.
void MoreGameController::OnEnable() {
    if (UIManager* ui = UIManager::instance.get()) ui->backBtAble = false;
}

void MoreGameController::OnDisable() {
    if (UIManager* ui = UIManager::instance.get()) ui->backBtAble = true;
}

void MoreGameController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) SetUpItems();
}
