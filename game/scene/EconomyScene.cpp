// The weapon and skin inventories, the new-skin and reward-skin offers and the daily missions, built from
// data/scene/economy.json in the dialogs' node format. Rows of weapon buttons and the skin buttons are
// copies of the file's "templates", one per catalogue entry.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "engine/render/ShapeLibrary.h"
#include "game/economy/DailyMissionManager.h"
#include "game/economy/SkinDataHolder.h"
#include "game/economy/WeaponDataHolder.h"
#include "game/scene/GameSceneParts.h"
#include "game/scene/DialogNodes.h"
#include "game/ui/MyLayoutGroups.h"
#include "game/ui/MyScrollSnapRect.h"
#include "game/ui/UIDailyMissionPanel.h"
#include "game/ui/UINewSkinPanel.h"
#include "game/ui/UISkinInventoryPanel.h"
#include "game/ui/UIWeaponPanel.h"

using nlohmann::json;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

using SpriteRef = std::shared_ptr<const engine::Sprite>;

// The hero's skeleton and the weapon set, loaded once and shared by all the figures in these
// panels. The weapon set can be null, so code that looks a weapon up tests it first.
struct Figures {
    std::shared_ptr<const engine::SkeletonData> hero;
    std::shared_ptr<const engine::AttachmentSet> weapons;
};

// Accepts a null object and then returns null, so callers can pass the result of a lookup straight
// in; the panel is then left without a figure. With animate off the figure is set up the same way
// but is meant to stand still, as in the skin grid.
UIHeroFigure* AddFigure(GameObject* go, const Figures& f, bool animate) {
    if (!go) return nullptr;
    auto* figure = go->AddComponent<UIHeroFigure>();
    figure->animate = animate;
    figure->Setup(f.hero, f.weapons);
    return figure;
}

// Popups open with a small bounce, in real time (they may open over a paused game).
void PopIn(GameObject* frame) {
    // Callers pass the looked-up frame unchecked, so a panel without one just opens with no
    // bounce.
    if (!frame) return;
    auto* anim = frame->AddComponent<engine::UIAnimator>();
    anim->useUnscaledTime = true;
    // The scale starts at 0.7, overshoots to 1.05 at 0.7 of the duration (about 0.15 s) and
    // settles at 1 after 0.22 s. The last key has to be 1, because that is the size the frame
    // keeps while it is open.
    anim->AddState("Show", {.duration = 0.22f, .scale = engine::Curve{{{0, 0.7f}, {0.7f, 1.05f}, {1, 1}}}});
    anim->defaultState = "Show";
}

// The size of a node's own rectangle, for sprites drawn to fit it.
Vector2 SizeOf(GameObject* go) {
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    // A node that was not found yields 100 by 100, so the sprites made from this size still get a
    // usable one.
    return rt ? rt->sizeDelta() : Vector2{100, 100};
}

// Sets only the direction in which a progress bar is cut off; how much of it shows is left to the
// panel. A null image is ignored, since callers pass lookups unchecked.
void HorizontalFill(engine::Image* img) {
    if (img) img->fillMethod = engine::Image::FillMethod::Horizontal;
}

// What a weapon and a skin button of the inventories share: its button and background (the sprites carry
// the colour), the lock mark, the locked, owned and current looks and their animator states, and a click
// that counts only once the panel has made the button interactable.
template <class InventoryButton>
void WireInventoryButton(GameObject& b, InventoryButton& button, const SpriteRef& lock, const SpriteRef& unlock,
                         const SpriteRef& current, void (InventoryButton::*onClick)()) {
    // The button and its background are two components on the root of the same template copy,
    // whereas the lock mark is a child and may be absent.
    button.button = b.GetComponent<engine::Button>();
    button.backgroundImg = b.GetComponent<engine::Image>();
    if (button.backgroundImg) button.backgroundImg->color = Color::White();
    if (Transform* mark = b.transform().Find("Lock")) button.lockIcon = &mark->gameObject();
    button.lockSprite = lock;
    button.unlockSprite = unlock;
    button.currentWeaponUse = current;
    auto* anim = b.AddComponent<engine::UIAnimator>();
    AddInventoryButtonStates(*anim);
    button.anim = anim;
    if (engine::Button* press = button.button.get()) {
        press->pressedScale = 1;  // the current button grows instead: its scale is the animator's
        press->interactable = false;
        // The handler keeps the component's address, not the local reference. The component lives
        // on the same object as the button that calls it, so the two go away together. The member
        // pointer is what lets one function serve both the weapon and the skin buttons.
        InventoryButton* target = &button;
        press->onClick.Add([target, onClick] { (target->*onClick)(); });
    }
}

// Builds the five economy panels in one pass and is then thrown away: it is a temporary that does
// not outlive its Build call. Callbacks stored in panels or managers must therefore capture
// copies, such as a panel pointer or a shared sprite, and not this object or its members.
class Economy {
public:
    Economy(dialog_nodes::Builder& b, engine::Scene& scene, Transform& canvas, const std::filesystem::path& dataFolder)
        : b_(b), r_(b.reader()), canvas_(canvas) {
        // Each holder may be absent from the scene. The panels are still built then, with empty
        // weapon rows or no skin buttons.
        weapons_ = Find<WeaponDataHolder>(scene);
        skins_ = Find<SkinDataHolder>(scene);
        missions_ = Find<DailyMissionManager>(scene);
        figures_.hero = engine::SkeletonDataCache::Get(dataFolder / "skeletons" / "hero.json");
        figures_.weapons = engine::SkeletonDataCache::GetAttachments(dataFolder / "skeletons" / "weapons.json");
        // Looks up the three sections once. Each may come back null, and the helpers below then
        // give no node or a fallback colour instead of reading on.
        panels_ = r_.Member(r_.root(), "", "panels", false, true);
        templates_ = r_.Member(r_.root(), "", "templates", false, true);
        looks_ = r_.Member(r_.root(), "", "looks", false, true);
    }

    // The order sets what covers what, as each panel is added to the canvas after the last: the
    // two inventories first, and the reward-skin popup on top. A panel absent from the file is
    // skipped without touching the others.
    void Build() {
        if (GameObject* go = Panel("UIWeaponPanel")) Weapons(*go);
        if (GameObject* go = Panel("UISkinInventoryPanel")) Skins(*go);
        if (GameObject* go = Panel("UIDailyMissionPanel")) Missions(*go);
        if (GameObject* go = Panel("UINewSkinPanel")) NewSkin(*go);
        if (GameObject* go = Panel("UIRewardSkinPanel")) RewardSkin(*go);
    }

private:
    GameObject* Panel(const char* name) {
        const json* node = panels_ ? r_.Member(*panels_, "panels", name, false, true) : nullptr;
        return node ? b_.Node(*node, &canvas_, std::string("panels.") + name) : nullptr;
    }
    // Builds a fresh copy of the named template under the parent on each call and passes the
    // copy's index, counted from zero, on to the builder. Returns null when the section or the
    // template is absent, so callers must test each copy.
    GameObject* FromTemplate(const char* name, Transform* parent, int index) {
        const json* node = templates_ ? r_.Member(*templates_, "templates", name, false, true) : nullptr;
        return node ? b_.Node(*node, parent, std::string("templates.") + name, index) : nullptr;
    }
    // Gives the text stored under a field of "looks", or an empty string when the section is
    // absent.
    std::string Look(const char* field) {
        std::string value;
        if (looks_) r_.Read(*looks_, "looks", field, value, true);
        return value;
    }
    Color LookColor(const char* field, Color fallback) {
        return looks_ ? b_.ReadColor(*looks_, "looks", field, fallback) : fallback;
    }
    // Works in two steps: a field such as "weaponLocked" names a style, and the builder draws that
    // style at the given size. Several buttons can thus share one style, and the file can change a
    // look with no change here.
    SpriteRef Style(const char* field, Vector2 size) { return b_.StyleSprite(Look(field), size); }
    // The order matters, since the panels pick a colour by its place in the pair: the plain one is
    // first and the lit one second. Either falls back to white.
    ColorPair Colors(const char* plain, const char* lit) {
        return {LookColor(plain, Color::White()), LookColor(lit, Color::White())};
    }

    // A horizontal list of `count` template copies that snaps to its items.
    MyScrollSnapRect* SnapRow(dialog_nodes::Wiring& w, const std::string& row, const char* templ, int count,
                              std::vector<GameObject*>& made) {
        // Without the view or its content the row is dropped: the result is null and the list of
        // made copies stays empty, so the tab ends up with no buttons and no scroller.
        GameObject* view = w.Object(row + "/View");
        GameObject* content = w.Object(row + "/View/Content");
        if (!view || !content) return nullptr;
        // The content is wider than the view as soon as there are more buttons than fit; the mask
        // hides those that lie outside.
        view->AddComponent<engine::RectMask2D>();
        auto* layout = content->AddComponent<MyHorizontalLayoutGroup>();
        layout->spacing = 16;
        layout->padding.right = 24;  // the last resting place lies within the scroll range
        layout->childAlignment = engine::TextAnchor::MiddleLeft;
        // Spare width or height must not be shared out, or a short row would spread its buttons
        // over the view and break the even steps the snapping relies on.
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        auto* fit = content->AddComponent<MyContentSizeFitter>();
        // Makes the content as wide as its buttons, which gives the scroll its range. Ten buttons
        // 190 wide, nine gaps of 16 and the right padding of 24 come to 1900 + 144 + 24 = 2068.
        fit->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < count; ++i)
            if (GameObject* go = FromTemplate(templ, &content->transform(), i)) made.push_back(go);
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = content->GetComponent<engine::RectTransform>();
        scroll->viewport = view->GetComponent<engine::RectTransform>();
        scroll->vertical = false;
        // Clamped stops the drag at either end of the content, so the row cannot be pulled past
        // its first or last button.
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        scroll->inertia = false;  // the list glides to an item of its own accord
        auto* snap = view->AddComponent<MyScrollSnapRect>();
        // The arrows are looked up beside the view, not inside it, so the mask does not cut them
        // off and they do not scroll with the list.
        snap->nextBt = w.Get<engine::Button>(row + "/NextButton");
        snap->preBt = w.Get<engine::Button>(row + "/PreButton");
        snap->decelerationRate = 12;
        // With ten buttons, for example, the resting places are items 0 to 6, and at item 6 the
        // view shows items 6 to 9.
        snap->subMaxChild = 3;  // four buttons fill the view: the fourth from the end is the last at rest
        snap->minDistance = 1;
        // Both are run by hand once all the copies exist, so positions and width are right from
        // the start. The fitter comes second because it takes its width from what the layout has
        // worked out.
        layout->DoLayout();
        fit->DoLayout();
        return snap;
    }

    // Wires the preview and the info texts, draws the weapon pictures, then fills up to four tabs
    // with one button for each catalogue weapon of the tab's class.
    void Weapons(GameObject& go) {
        auto* panel = go.AddComponent<UIWeaponPanel>();
        dialog_nodes::Wiring w(r_, go);
        panel->preview.previewAnim = AddFigure(w.Object("Preview/Figure"), figures_, true);
        panel->weaponNameText = w.Get<engine::Text>("Info/Name");
        panel->damageText = w.Get<engine::Text>("Info/Damage/Value");
        panel->bulletsPerShootText = w.Get<engine::Text>("Info/PerShot/Value");
        panel->totalBulletText = w.Get<engine::Text>("Info/Magazine/Value");
        w.OnClick("ExitButton", [panel] { panel->OnClickExitBtn(); });
        w.OnClick("SettingButton", [panel] { panel->OnClickSetting(); });
        // Every catalogue weapon's picture is drawn once, here.
        auto pictures = std::make_shared<std::map<std::string, SpriteRef, std::less<>>>();
        // The loop turns plain numbers into weapon classes, so the enum has to run from zero
        // without gaps. With no weapon holder in the scene the condition fails at once and the map
        // stays empty.
        for (int c = 0; c < kLevelWeaponCount && weapons_; ++c)
            if (const auto* list = weapons_->GetList(static_cast<LevelWeapon>(c)))
                for (const WeaponInfo& info : *list)
                    if (const engine::Attachment* a = figures_.weapons ? figures_.weapons->Find(info.attachmentName) : nullptr)
                        (*pictures)[info.attachmentName] = dialog_nodes::SpriteOf(a->shapes);
        // The handler shares ownership of the map, which keeps it alive after this builder is
        // gone. A weapon whose attachment was not found has no entry and gets a null sprite.
        panel->weaponSprite = [pictures](const WeaponInfo& info) -> SpriteRef {
            auto it = pictures->find(info.attachmentName);
            return it == pictures->end() ? nullptr : it->second;
        };

        const WeaponDataHolder* catalogue = weapons_;
        // No catalogue, or no list for the class, counts as zero, so the row is still built with
        // its arrows and scroller, only without buttons.
        const auto count = [catalogue](LevelWeapon c) {
            const std::vector<WeaponInfo>* list = catalogue ? catalogue->GetList(c) : nullptr;
            return list ? static_cast<int>(list->size()) : 0;
        };
        const Vector2 slot = templates_ ? SlotSize("WeaponButton") : Vector2{190, 150};
        // The three looks are made once, at the template's size, and shared by the buttons of all
        // the tabs.
        const SpriteRef lock = Style("weaponLocked", slot), unlock = Style("weaponOwned", slot),
                        current = Style("weaponCurrent", slot);
        // Works on the common base of the tabs; the concrete type added by the caller decides what
        // levelWeapon() returns, and with it which part of the catalogue the row counts.
        const auto tab = [&](WeaponInventory* t, const char* row) {
            t->panel = panel;
            t->defaultUnlockSprite = unlock;
            std::vector<GameObject*> made;
            // Only the number of weapons is used here. The copies come out alike, and this code
            // does not tell a button which weapon it stands for.
            t->scroller = SnapRow(w, std::string("Tabs/") + row, "WeaponButton", count(t->levelWeapon()), made);
            for (GameObject* b : made) {
                auto* button = b->AddComponent<WeaponButton>();
                button->levelWeapon = t->levelWeapon();
                button->panel = panel;
                if (Transform* icon = b->transform().Find("Icon"))
                    button->icon = icon->gameObject().GetComponent<engine::Image>();
                // This call is what sets the button reference stored by the next line. In the
                // opposite order the tab's list would fill with empty references.
                WireInventoryButton(*b, *button, lock, unlock, current, &WeaponButton::OnClick_WeaponButton);
                t->weaponBtnList.emplace_back(button->button.get());
            }
        };
        // The assignment inside the call does two jobs: it stores the new tab in the panel and
        // hands it on to be filled. A tab whose node is absent is skipped, and its panel field
        // stays unset.
        if (GameObject* o = w.Object("Tabs/PistolTab")) tab(panel->pistolTab = o->AddComponent<PistolTab>(), "PistolTab");
        if (GameObject* o = w.Object("Tabs/SubMachineTab"))
            tab(panel->subMachineTab = o->AddComponent<SubMachineTab>(), "SubMachineTab");
        if (GameObject* o = w.Object("Tabs/SuperTab")) tab(panel->superTab = o->AddComponent<SuperTab>(), "SuperTab");
        if (GameObject* o = w.Object("Tabs/AutoGunTab")) tab(panel->autoGunTab = o->AddComponent<AutoGunTab>(), "AutoGunTab");
    }

    Vector2 SlotSize(const char* templ) {
        const json* node = r_.Member(*templates_, "templates", templ, false, true);
        // A template without a "size" counts as 190 by 150, for skin buttons as well as weapon
        // buttons. Where it is given, the size is a pair of width and height.
        if (!node || !node->contains("size")) return {190, 150};
        const json& s = (*node)["size"];
        return {s[0].get<float>(), s[1].get<float>()};
    }


    // Unlike the weapons, the skins go into one fixed grid with a single tab and no scrolling. The
    // button count comes from the skin holder and is zero without one.
    void Skins(GameObject& go) {
        auto* panel = go.AddComponent<UISkinInventoryPanel>();
        dialog_nodes::Wiring w(r_, go);
        panel->preview.previewAnim = AddFigure(w.Object("Preview/Figure"), figures_, true);
        w.OnClick("ExitButton", [panel] { panel->OnClickExitSkinInventory(); });
        w.OnClick("SettingButton", [panel] { panel->OnClickSetting(); });
        GameObject* grid = w.Object("Grid");
        // Without the grid the panel keeps its preview and its exit and setting buttons, but
        // offers no skins.
        if (!grid) return;
        auto* layout = grid->AddComponent<MyGridLayoutGroup>();
        const Vector2 cell = SlotSize("SkinButton");
        // The same size serves the grid's cells and the sprites below, so a background exactly
        // fills its cell.
        layout->cellSize = cell;
        layout->spacing = {24, 24};
        layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        // Four columns, however many skins there are: ten of them make rows of 4, 4 and 2.
        layout->constraintCount = 4;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        auto* tab = grid->AddComponent<SkinTab>();
        panel->skinTabs.emplace_back(tab);
        const SpriteRef lock = Style("skinLocked", cell), unlock = Style("skinOwned", cell),
                        current = Style("skinCurrent", cell);
        const SkinDataHolder* skins = skins_;
        const int n = skins ? skins->GetSkinCount() : 0;
        for (int i = 0; i < n; ++i) {
            GameObject* b = FromTemplate("SkinButton", &grid->transform(), i);
            if (!b) continue;
            auto* button = b->AddComponent<SkinButton>();
            button->panel = panel;
            // Each button carries a small hero of its own, which stands still; only the large
            // preview moves. The Figure node is optional, and without it the button has no icon.
            if (Transform* f = b->transform().Find("Figure")) button->icon = AddFigure(&f->gameObject(), figures_, false);
            WireInventoryButton(*b, *button, lock, unlock, current, &SkinButton::OnClick_SkinButton);
            button->defaultSkinSprite = unlock;
            // The same button goes into the panel's list and the tab's list, so an index means the
            // same skin in both. Keep the two additions together.
            panel->skinButtonList.emplace_back(button);
            tab->buttons.emplace_back(button);
        }
        // Places the cells now that all the buttons exist; run earlier, it would miss those added
        // later.
        layout->DoLayout();
    }

    void NewSkin(GameObject& go) {
        auto* panel = go.AddComponent<UINewSkinPanel>();
        dialog_nodes::Wiring w(r_, go);
        panel->preview.previewAnim = AddFigure(w.Object("Frame/Preview/Figure"), figures_, true);
        panel->skinNameTxt = w.Get<engine::Text>("Frame/SkinName");
        // The object and the image are taken from the same node: one lets the panel show or hide
        // the button, the other lets it swap the button's look.
        panel->getSkinBt = w.Object("Frame/GetSkinButton");
        panel->getSkinImg = w.Get<engine::Image>("Frame/GetSkinButton");
        panel->noThanksBt = w.Object("Frame/NoThanksButton");
        panel->continueBt = w.Object("Frame/ContinueButton");
        const Vector2 size = SizeOf(panel->getSkinBt.get());
        // The panel tells the two by position: the ad look is first and the free look second. Both
        // are drawn at the button's own size, which is why the button is looked up beforehand.
        panel->getSkinButtonSprites = {Style("getSkinAd", size), Style("getSkinFree", size)};
        if (panel->getSkinImg) panel->getSkinImg->color = Color::White();
        w.OnClick("Frame/GetSkinButton", [panel] { panel->OnClick_GetSkin(); });
        w.OnClick("Frame/NoThanksButton", [panel] { panel->OnClick_NoThanks(); });
        w.OnClick("Frame/ContinueButton", [panel] { panel->OnClick_Continue(); });
        PopIn(w.Object("Frame"));
    }

    void RewardSkin(GameObject& go) {
        auto* panel = go.AddComponent<UIRewardSkinPanel>();
        dialog_nodes::Wiring w(r_, go);
        panel->preview.previewAnim = AddFigure(w.Object("Frame/Preview/Figure"), figures_, true);
        panel->skinNameTxt = w.Get<engine::Text>("Frame/SkinName");
        // Both buttons end in the same handler, so closing the popup is no different from
        // accepting it.
        w.OnClick("Frame/OkButton", [panel] { panel->OnBackBtClk(); });
        w.OnClick("Frame/CloseButton", [panel] { panel->OnBackBtClk(); });
        PopIn(w.Object("Frame"));
    }

    // Wires three parts of one frame: the overall progress with its gift, the group of missions,
    // and the refresh box shown beside or instead of them. Each pair of sprites or colours below
    // is picked by position, so the order inside the braces matters.
    void Missions(GameObject& go) {
        auto* panel = go.AddComponent<UIDailyMissionPanel>();
        dialog_nodes::Wiring w(r_, go);
        const std::string f = "Frame/";
        panel->timeTxt = w.Get<engine::Text>(f + "Timer");
        panel->timeTxt1 = w.Get<engine::Text>(f + "Refresh/Time");
        panel->processFillImage = w.Get<engine::Image>(f + "Progress/Track/Fill");
        // Must follow the lookup above, as it works on the image just stored; the mission tabs
        // below repeat the same pair of steps.
        HorizontalFill(panel->processFillImage.get());
        panel->processFillColors = Colors("barOpen", "barDone");
        panel->processTxt = w.Get<engine::Text>(f + "Progress/Track/Count");
        panel->RewardEffect = w.Object(f + "Progress/Gift/Glow");
        panel->hideSkinReward = w.Object(f + "Progress/Gift/Cover");
        panel->rewardSkinBackground = w.Object(f + "Progress/Gift/Skin");
        panel->rewardSkinIconImg = w.Get<engine::Image>(f + "Progress/Gift/Skin/Icon");
        panel->rewardGoldIcon = w.Object(f + "Progress/Gift/Gold");
        panel->rewardGoldIconImg = w.Get<engine::Image>(f + "Progress/Gift/Gold/Icon");
        const Color dim = LookColor("coinDim", Color::Hex(0x8890a8));
        // The same coin twice: dimmed for gold already claimed, then in its own colours for gold
        // still to be had. The text colours below follow the same order, claimed first and open
        // second.
        panel->rewardGoldIconSprs = {b_.Art("effects:coin", &dim), b_.Art("effects:coin")};
        panel->rewardGoldTxt = w.Get<engine::Text>(f + "Progress/Gift/Gold/Amount");
        panel->rewardGoldTxtColors = Colors("goldClaimed", "goldOpen");
        panel->claimBt = w.Object(f + "Progress/Gift/ClaimButton");
        panel->claimImg = w.Get<engine::Image>(f + "Progress/Gift/ClaimButton");
        const Vector2 giftClaim = SizeOf(panel->claimBt.get());
        // Off comes first and on second, for the sprites as for the label colours. The size is
        // read from the claim button, so that must have been looked up already.
        panel->claimSprs = {Style("claimOff", giftClaim), Style("claimOn", giftClaim)};
        if (panel->claimImg) panel->claimImg->color = Color::White();
        panel->claimtxt = w.Get<engine::Text>(f + "Progress/Gift/ClaimButton/Label");
        panel->claimTxtColors = Colors("claimTextOff", "claimTextOn");
        // Missions and refresh box are separate nodes, so the panel can show one without the
        // other.
        panel->groupMission = w.Object(f + "Missions");
        panel->refreshMission = w.Object(f + "Refresh");
        panel->refreshTxt = w.Get<engine::Text>(f + "Refresh/Message");
        w.OnClick(f + "CloseButton", [panel] { panel->OnClick_BackButton(); });
        w.OnClick(f + "Progress/Gift/ClaimButton", [panel] { panel->OnClick_ClaimCompletedMissionGiftButton(); });
        w.OnClick(f + "Refresh/RefreshButton", [panel] { panel->OnClick_RefreshMissionButton(); });
        for (int i = 0; i < DailyMissionManager::kMissionCount; ++i) {
            // The mission nodes count from zero, unlike the shop's slots, which start at one: i =
            // 0 is "Frame/Missions/Mission0".
            const std::string t = f + "Missions/Mission" + std::to_string(i);
            GameObject* o = w.Object(t);
            // An absent mission leaves no empty place in the list. With Mission1 gone, Mission2
            // becomes the entry at index 1.
            if (!o) continue;
            auto* tab = o->AddComponent<UIMissionTab>();
            tab->panel = panel;
            tab->headerTxt = w.Get<engine::Text>(t + "/Header");
            tab->processFillImg = w.Get<engine::Image>(t + "/Track/Fill");
            HorizontalFill(tab->processFillImg.get());
            tab->processFillColors = Colors("barOpen", "barDone");
            tab->processValueTxt = w.Get<engine::Text>(t + "/Track/Value");
            tab->goldTxt = w.Get<engine::Text>(t + "/Gold/Amount");
            tab->goldColors = Colors("goldClaimed", "goldOpen");
            tab->goldImg = w.Get<engine::Image>(t + "/Gold/Icon");
            // The dimmed coin reuses the colour read once above, so the gold in the missions and
            // in the main gift fades alike.
            tab->goldSprs = {b_.Art("effects:coin", &dim), b_.Art("effects:coin")};
            tab->rewardBt = w.Object(t + "/ClaimButton");
            tab->claimImg = w.Get<engine::Image>(t + "/ClaimButton");
            const Vector2 size = SizeOf(tab->rewardBt.get());
            tab->claimSprs = {Style("claimOff", size), Style("claimOn", size)};
            if (tab->claimImg) tab->claimImg->color = Color::White();
            tab->claimTxt = w.Get<engine::Text>(t + "/ClaimButton/Label");
            tab->claimColors = Colors("claimTextOff", "claimTextOn");
            tab->rewardEffect = w.Object(t + "/Glow");
            // Captures the tab of this round by value, so each claim button answers for its own
            // mission and not for the last one built.
            w.OnClick(t + "/ClaimButton", [tab] { tab->OnClick_RewardButton(); });
            panel->uIMissionTabs.emplace_back(tab);
        }
        // Skins have no pictures of their own: the won gift shows as a trophy.
        if (DailyMissionManager* missions = missions_) {
            auto trophy = b_.Art("icons:icon_trophy");
            missions->skinPicture = [trophy](const SkinInfo&) -> SpriteRef { return trophy; };
        }
        PopIn(w.Object("Frame"));
    }

    // The managers' static instances are set only once the scene's build ends.
    template <class T>
    static T* Find(engine::Scene& scene) {
        // Looks only at the root objects, not at their children, and returns the first match. A
        // holder placed deeper in the scene would not be found, and its panels would come out
        // empty.
        for (Transform* root : scene.roots())
            if (auto* c = root->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    // The builder belongs to the caller and has to outlive this object. The reader is the
    // builder's own, so whatever goes wrong here shows up in the caller's final check.
    dialog_nodes::Builder& b_;
    DataReader& r_;
    // The three manager pointers refer to components owned by the scene, and null means the scene
    // has none; test them before use.
    WeaponDataHolder* weapons_ = nullptr;
    SkinDataHolder* skins_ = nullptr;
    DailyMissionManager* missions_ = nullptr;
    Transform& canvas_;
    Figures figures_;
    // Points into the document held by the reader, as do the next two, so they are good only while
    // the builder exists.
    const json* panels_ = nullptr;
    const json* templates_ = nullptr;
    const json* looks_ = nullptr;
};


}  // namespace

// Uses a second builder of its own for the economy file, so trouble in that file does not affect
// the result of the dialogs.
bool BuildEconomyPanels(engine::Scene& scene, Transform& canvas, const GameSceneOptions& options) {
    dialog_nodes::Builder b(options.dataFolder, "scene/economy.json");
    // The temporary is gone at the end of this statement; what stays is the panels on the canvas
    // and the callbacks with their own copies. The builder must live on to the next line, where
    // its reader is asked how the reads went.
    Economy(b, scene, canvas, options.dataFolder).Build();
    return b.reader().ok();
}
