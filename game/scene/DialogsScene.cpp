// The shop, pause, settings and dialog panels and the gold-collect flight, built from the node trees of
// data/scene/dialogs.json. A node is a rectangle with an optional look (image style, art icon), text,
// button, and children; the code only finds nodes by name and wires the panels to them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "game/presentation/EffectCollecting.h"
#include "game/presentation/EffectCollectingObject.h"
#include "game/scene/DataReader.h"
#include "game/scene/GameSceneParts.h"
#include "game/ui/UIHeaderGoldButton.h"
#include "game/ui/UINewVersionPanel.h"
#include "game/ui/UINotiPanel.h"
#include "game/ui/UIOfflinePanel.h"
#include "game/ui/UIPausePanel.h"
#include "game/ui/UIQuitGamePanel.h"
#include "game/ui/UIRatePanel.h"
#include "game/ui/UISettingPanel.h"
#include "game/ui/UIShopPanel.h"

using nlohmann::json;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

#include "game/scene/DialogNodes.h"

namespace {

using dialog_nodes::Builder;
using dialog_nodes::PopIn;
using dialog_nodes::SpriteOf;
using dialog_nodes::Wiring;

// A slider that only shows the switch's value: the fill is its child "Fill".
engine::Slider* SwitchSlider(Wiring& w, const std::string& path) {
    // A path that finds nothing gives a null slider, and the row simply goes without one; the
    // other fields of the row are still filled by the caller.
    GameObject* track = w.Object(path);
    if (!track) return nullptr;
    auto* slider = track->AddComponent<engine::Slider>();
    // The row's OnButton and OffButton take the taps. A slider that could be dragged would let the
    // knob move away from the value the switch holds.
    slider->interactable = false;
    // Find looks from the track down, so Fill must be a direct child. A track without one still
    // gets its slider, only with no fill to stretch.
    if (Transform* fill = track->transform().Find("Fill"))
        slider->fillRect = fill->gameObject().GetComponent<engine::RectTransform>();
    // The knob is looked up by a path of two steps, KnobArea and then Knob. If either is absent,
    // handleRect stays unset and nothing slides along the track.
    if (Transform* knob = track->transform().Find("KnobArea/Knob"))
        slider->handleRect = knob->gameObject().GetComponent<engine::RectTransform>();
    return slider;
}

// Takes the switches' common base, so the pause and settings panels are wired by the same code.
// Both node trees must therefore name their rows alike, under a child called Frame.
void WireSwitches(Wiring& w, UISoundSwitchesPanel& p) {
    // The weak references come in by reference, so each assignment below lands directly in the
    // panel's own field.
    const auto one = [&w](const std::string& name, engine::Weak<engine::Button>& on, engine::Weak<engine::Button>& off,
                          engine::Weak<GameObject>& onText, engine::Weak<GameObject>& offText,
                          engine::Weak<engine::Slider>& slider) {
        // The name is the only part that differs between rows: "Music" gives
        // "Frame/MusicRow/Switch/", and its on button is then looked up at
        // "Frame/MusicRow/Switch/OnButton".
        const std::string row = "Frame/" + name + "Row/Switch/";
        on = w.Get<engine::Button>(row + "OnButton");
        off = w.Get<engine::Button>(row + "OffButton");
        onText = w.Object(row + "Track/OnText");
        offText = w.Object(row + "Track/OffText");
        slider = SwitchSlider(w, row + "Track");
    };
    one("Music", p.onMusicBtn, p.offMusicBtn, p.onMusicText, p.offMusicText, p.musicSlider);
    one("Sound", p.onSoundBtn, p.offSoundBtn, p.onSoundText, p.offSoundText, p.soundSlider);
    one("Vibration", p.onVibraBtn, p.offVibraBtn, p.onVibrationText, p.offVibrationText, p.vibraSlider);
}

// Fills the fields of the two pages, WeaponShop and LuckyShop, then gives the shop the callbacks
// that turn a weapon or a skin into a picture. Paths are relative to the shop's root node, the one
// the wiring was made for.
void WireShop(Builder& b, Wiring& w, UIShopPanel& shop, const std::filesystem::path& dataFolder) {
    shop.weaponShop = w.Object("WeaponShop");
    shop.moneyShop = w.Object("LuckyShop");
    // These arrays hold addresses of the panel's numbered fields so that one loop can fill them.
    // Index i must mean the same slot in each array; swapping two entries in one of them would
    // pair, say, the price of one weapon with the button of another.
    engine::Weak<GameObject>* groups[3] = {&shop.GiftWeapon1Group, &shop.GiftWeapon2Group, &shop.GiftWeapon3Group};
    engine::Weak<engine::Button>* buys[3] = {&shop.GiftWeapon1Btn, &shop.GiftWeapon2Btn, &shop.GiftWeapon3Btn};
    engine::Weak<GameObject>* boughts[3] = {&shop.OnrewardWeapon1, &shop.OnrewardWeapon2, &shop.OnrewardWeapon3};
    engine::Weak<engine::Image>* pictures[3] = {&shop.giftWeapon1Img, &shop.giftWeapon2Img, &shop.giftWeapon3Img};
    engine::Weak<engine::Text>* prices[3] = {&shop.gift1PriceText, &shop.gift2PriceText, &shop.gift3PriceText};
    void (UIShopPanel::*infos[3])() = {&UIShopPanel::OnMouseDown_WeaponInfo1, &UIShopPanel::OnMouseDown_WeaponInfo2,
                                       &UIShopPanel::OnMouseDown_WeaponInfo3};
    for (int i = 0; i < 3; ++i) {
        // The nodes count from one and the arrays from zero: i = 0 fills the first fields from
        // "WeaponShop/Slots/Slot1", and i = 2 the third ones from Slot3.
        const std::string slot = "WeaponShop/Slots/Slot" + std::to_string(i + 1);
        *groups[i] = w.Object(slot);
        *buys[i] = w.Get<engine::Button>(slot + "/Full/BuyButton");
        *boughts[i] = w.Object(slot + "/Full/Owned");
        *pictures[i] = w.Get<engine::Image>(slot + "/Full/Picture");
        *prices[i] = w.Get<engine::Text>(slot + "/Full/Price/Amount");
        // The weapon's info answers to the press itself, not to a finished click. The method
        // pointer is copied into the handler because the infos array is gone once this function
        // returns, while the shop is held by reference and sits on the same panel as the slot.
        if (auto* press = w.Get<engine::EventTrigger>(slot))
            press->onPointerDown.Add([&shop, f = infos[i]](engine::PointerEventData&) { (shop.*f)(); });
    }
    shop.weaponInfo = w.Object("WeaponShop/WeaponInfo");
    shop.nameWeaponText = w.Get<engine::Text>("WeaponShop/WeaponInfo/Name");
    shop.damagePerBullet = w.Get<engine::Text>("WeaponShop/WeaponInfo/Damage/Value");
    shop.bulletPerShot = w.Get<engine::Text>("WeaponShop/WeaponInfo/PerShot/Value");
    shop.totalBullet = w.Get<engine::Text>("WeaponShop/WeaponInfo/Magazine/Value");

    // The same scheme for the lucky boxes: six arrays in step, where index i belongs to box i + 1.
    // Each box keeps a free button and an ads button as separate nodes, so the panel can offer
    // either one.
    engine::Weak<GameObject>* boxes[3] = {&shop.groupRandom1, &shop.groupRandom2, &shop.groupRandom3};
    engine::Weak<GameObject>* contents[3] = {&shop.giftGroup1, &shop.giftGroup2, &shop.giftGroup3};
    engine::Weak<engine::Image>* closed[3] = {&shop.giftRandom1Img, &shop.giftRandom2Img, &shop.giftRandom3Img};
    engine::Weak<GameObject>* opened[3] = {&shop.OnrewardRandom1, &shop.OnrewardRandom2, &shop.OnrewardRandom3};
    engine::Weak<engine::Button>* frees[3] = {&shop.freeButton1, &shop.freeButton2, &shop.freeButton3};
    engine::Weak<engine::Button>* ads[3] = {&shop.adsButton1, &shop.adsButton2, &shop.adsButton3};
    for (int i = 0; i < 3; ++i) {
        const std::string box = "LuckyShop/Boxes/Box" + std::to_string(i + 1);
        *boxes[i] = w.Object(box);
        *contents[i] = w.Object(box + "/Content");
        *closed[i] = w.Get<engine::Image>(box + "/Closed");
        *opened[i] = w.Object(box + "/Opened");
        *frees[i] = w.Get<engine::Button>(box + "/FreeButton");
        *ads[i] = w.Get<engine::Button>(box + "/AdsButton");
    }
    shop.bestPriceImg = w.Get<engine::Image>("LuckyShop/BestPrize/Picture");
    shop.backgroundBestPriceImg = w.Get<engine::Image>("LuckyShop/BestPrize/Glow");
    shop.moneySprite = b.Art("effects:coin");
    // The path names neither page, so this one button serves both the weapon shop and the lucky
    // shop.
    w.OnClick("ShopBackButton", [&shop] { shop.OnClickBackBtn(); });

    // The handler below keeps its own copy of this handle, so the weapon shapes stay loaded for as
    // long as the shop may ask for a picture.
    auto weapons = engine::SkeletonDataCache::GetAttachments(dataFolder / "skeletons" / "weapons.json");
    // Builds the sprite anew from the weapon's shapes on each call. An attachment name the set
    // does not know, or a set that failed to load, gives a null sprite, so the caller has to cope
    // with having no picture.
    shop.weaponSprite = [weapons](const WeaponInfo& info) -> std::shared_ptr<const engine::Sprite> {
        const engine::Attachment* a = weapons ? weapons->Find(info.attachmentName) : nullptr;
        return a ? SpriteOf(a->shapes) : nullptr;
    };
    // Skins have no pictures of their own yet: the gift box stands for them.
    auto skin = b.Art("icons:icon_gift");
    // The argument is ignored: each skin gets the same shared sprite.
    shop.skinSprite = [skin](const SkinInfo&) -> std::shared_ptr<const engine::Sprite> { return skin; };
}

// Wires the three pages that share one frame (rating, thanks and feedback) and prepares both looks
// of the stars and of the rate button. Which page shows, and which look is in use, is left to the
// panel.
void WireRate(Builder& b, Wiring& w, UIRatePanel& rate) {
    rate.ratePanel = w.Object("Frame/RatePage");
    rate.thankPanel = w.Object("Frame/ThankPage");
    rate.feedbackPanel = w.Object("Frame/FeedbackPage");
    rate.rateBtn = w.Get<engine::Button>("Frame/RatePage/RateButton");
    rate.hideBtn = w.Get<engine::Button>("Frame/CloseButton");
    rate.highlight = w.Object("Frame/RatePage/Hint");
    for (int i = 1; i <= 5; ++i) {
        engine::Button* star = w.Get<engine::Button>("Frame/RatePage/Stars/Star" + std::to_string(i));
        // A star that was not found is still added, as an empty reference. The list thus has five
        // entries, and index i remains star i + 1 even when one is absent.
        rate.starList.emplace_back(star);
        // The star's picture is its whole look.
        if (auto* img = star ? star->GetComponent<engine::Image>() : nullptr) {
            // The lit and unlit colours are already in the two star sprites made below. A tint
            // other than white on the image would colour them a second time.
            img->color = Color::White();
            img->preserveAspect = true;
        }
    }
    DataReader& r = b.reader();
    const json* colours = r.Member(r.root(), "", "rate", false, true);
    // Without a "rate" section the star sprites and the text colours are left as the panel itself
    // set them; the button and its clicks are wired all the same.
    if (colours) {
        const Color unlit = b.ReadColor(*colours, "rate", "starOff", Color::Hex(0x55607f));
        const Color lit = b.ReadColor(*colours, "rate", "starOn", Color::Hex(0xffd34d));
        // One icon is drawn in two colours, so the panel can light a star by swapping sprites and
        // the outline does not change.
        rate.defaultStar = b.Art("icons:icon_star", &unlit);
        rate.highlightStar = b.Art("icons:icon_star", &lit);
        rate.defaultRateColor = b.ReadColor(*colours, "rate", "textOff", Color::Hex(0x9aa3c0));
        rate.highlightRateColor = b.ReadColor(*colours, "rate", "textOn", Color::White());
    }
    if (engine::Button* btn = rate.rateBtn.get()) {
        // Both looks are made for the button's own rectangle, so switching from the off look to
        // the green one changes neither its size nor its fit.
        const Vector2 size = btn->GetComponent<engine::RectTransform>()->sizeDelta();
        rate.defaultRate = b.StyleSprite("buttonOff", size);
        rate.highlightRate = b.StyleSprite("buttonGreen", size);
        if (auto* img = btn->GetComponent<engine::Image>()) img->color = Color::White();
        auto* pulse = btn->gameObject().AddComponent<engine::UIAnimator>();
        // Real time keeps the button pulsing even while the game's time scale is zero.
        pulse->useUnscaledTime = true;
        // The keys span the state's duration: the scale grows from 1 to 1.08 at 0.45 s and is back
        // at 1 at 0.9 s. The first and last keys must be equal, or the button would jump each time
        // the loop starts over.
        pulse->AddState("Pulse", {.duration = 0.9f, .loop = true, .scale = engine::Curve{{{0, 1}, {0.5f, 1.08f}, {1, 1}}}});
        pulse->defaultState = "Pulse";
    }
    // Close, Ok on the thanks page and Later on the feedback page all leave through the same
    // handler. A change to OnBackBtClk therefore affects all three.
    w.OnClick("Frame/CloseButton", [&rate] { rate.OnBackBtClk(); });
    w.OnClick("Frame/ThankPage/OkButton", [&rate] { rate.OnBackBtClk(); });
    w.OnClick("Frame/FeedbackPage/FeedbackButton", [&rate] { rate.OnClick_FeedbackBt(); });
    w.OnClick("Frame/FeedbackPage/LaterButton", [&rate] { rate.OnBackBtClk(); });
    std::string mail;
    if (const json* settings = r.Member(r.root(), "", "settings", false, false))
        r.Read(*settings, "settings", "feedbackMail", mail, false);
    // The address belongs to the class and not to this one panel, and it is assigned on each
    // build. A file without a settings section thus clears it instead of leaving the value of an
    // earlier build.
    UIRatePanel::feedbackMail = mail;
}

// Searches depth first and returns the first match: a child is tested, then everything below it,
// then its next sibling. The root itself is not tested, and the name is compared whole, so a path
// with slashes finds nothing. Returns null when no descendant matches.
Transform* FindDeep(Transform& root, std::string_view name) {
    for (Transform* c : root.children()) {
        if (c->gameObject().name == name) return c;
        if (Transform* found = FindDeep(*c, name)) return found;
    }
    return nullptr;
}

// Sets up the effect and the recipe for its coins; no coin is made here. The node hangs directly
// on the canvas, so the flight can cross from one panel to another.
void BuildCoinFlight(Builder& b, Transform& canvas, const json& node) {
    DataReader& r = b.reader();
    GameObject* root = b.Node(node, &canvas, "EffectCollecting");
    auto* effect = root->AddComponent<EffectCollecting>();
    Wiring w(r, *root);
    effect->effectCollectingObjsParent = w.Object("Coins");
    effect->p0 = w.Object("Start");
    effect->p1 = w.Object("Control");
    // Coins land on the home header's counter when there is one, else on this part's own point.
    Transform* counter = FindDeep(canvas, "HeaderGoldButton");
    effect->p2 = counter ? &counter->gameObject() : w.Object("End");
    // The last two arguments give the range allowed for each value: 1 to 50 coins, and a delay of
    // 0 to 5.
    r.Read(node, "EffectCollecting", "count", effect->count, false, 1, 50);
    r.Read(node, "EffectCollecting", "delayDoEffect", effect->delayDoEffect, false, 0.f, 5.f);
    const Vector2 spread = b.ReadPair(node, "EffectCollecting", "randomValue", {-2, 2});
    const Vector2 coinSize = b.ReadPair(node, "EffectCollecting", "coinSize", {90, 90});
    auto sprite = b.Art("effects:coin");
    // Stands in for a prefab: each call makes one new coin under the given parent. The sprite,
    // spread and size are captured by value because the calls come after this function has
    // returned; the coins then share a single sprite.
    effect->effectCollectingObjPrf = [sprite, spread, coinSize](Transform* parent) {
        GameObject* coin = engine::CreateUIObject("Coin", parent);
        coin->GetComponent<engine::RectTransform>()->SetSizeDelta(coinSize);
        auto* img = coin->AddComponent<engine::Image>();
        img->sprite = sprite;
        img->preserveAspect = true;
        // Flying coins pass over buttons, and as raycast targets they would swallow the taps meant
        // for what lies beneath.
        img->raycastTarget = false;
        auto* flight = coin->AddComponent<EffectCollectingObject>();
        // Each coin gets the same range; it is the pair read from the file, or -2 to 2 when the
        // file gives none.
        flight->randomValue = spread;
        return coin;
    };
}

}  // namespace

// Builds the panels one after another, each only when its node is found, so one absent panel does
// not stop the rest. The order of the blocks is the drawing order, since each panel is added to
// the canvas after the ones before it.
bool BuildDialogPanels(engine::Scene& /*scene*/, Transform& canvas, const GameSceneOptions& options) {
    Builder b(options.dataFolder);
    DataReader& r = b.reader();
    const json* panels = r.Member(r.root(), "", "panels", false, true);
    const auto build = [&](const char* name) -> GameObject* {
        const json* node = panels ? r.Member(*panels, "panels", name, false, true) : nullptr;
        // The label passed on, such as "panels.UIShopPanel", is the node's place in the file.
        return node ? b.Node(*node, &canvas, std::string("panels.") + name) : nullptr;
    };

    if (GameObject* go = build("UIShopPanel")) {
        // The component is added before the wiring because the click handlers hold a plain pointer
        // to it. That pointer stays good because the buttons are children of the object the
        // component sits on.
        auto* shop = go->AddComponent<UIShopPanel>();
        Wiring w(r, *go);
        WireShop(b, w, *shop, options.dataFolder);
        // The shop shows the gold in a counter of its own, driven by the same component type as
        // the header's.
        if (GameObject* counter = w.Object("Header/Gold"))
            counter->AddComponent<UIHeaderGoldButton>()->valueTxt = w.Get<engine::Text>("Header/Gold/Amount");
    }
    if (GameObject* go = build("UIPausePanel")) {
        auto* pause = go->AddComponent<UIPausePanel>();
        Wiring w(r, *go);
        WireSwitches(w, *pause);
        w.OnClick("Frame/HomeButton", [pause] { pause->OnClick_HomeButton(); });
        w.OnClick("Frame/ContinueButton", [pause] { pause->OnClick_ContinueButton(); });
        // The bounce goes on Frame and not on the panel's root, so anything the panel holds
        // outside the frame does not scale with it.
        PopIn(w.Object("Frame"));
    }
    if (GameObject* go = build("UISettingPanel")) {
        auto* setting = go->AddComponent<UISettingPanel>();
        Wiring w(r, *go);
        WireSwitches(w, *setting);
        setting->versionTxt = w.Get<engine::Text>("Frame/Version");
        w.OnClick("Frame/CloseButton", [setting] { setting->OnBackBtClk(); });
        w.OnClick("Frame/SocialButton", [setting] { setting->OnClick_SocialPageBt(); });
        w.OnClick("Frame/MoreGamesButton", [setting] { setting->OnClick_OurGameBt(); });
        PopIn(w.Object("Frame"));
    }
    if (GameObject* go = build("UIRatePanel")) {
        auto* rate = go->AddComponent<UIRatePanel>();
        Wiring w(r, *go);
        WireRate(b, w, *rate);
        PopIn(w.Object("Frame"));
    }
    if (GameObject* go = build("UINewVersionPanel")) {
        auto* panel = go->AddComponent<UINewVersionPanel>();
        Wiring w(r, *go);
        panel->subTxt = w.Get<engine::Text>("Frame/Message");
        w.OnClick("Frame/CloseButton", [panel] { panel->OnBackBtClk(); });
        // The handler names do not follow the button names here: LaterButton leads to
        // OnSubmitBtClk, and the update itself goes through OnUpdatetClk.
        w.OnClick("Frame/LaterButton", [panel] { panel->OnSubmitBtClk(); });
        w.OnClick("Frame/UpdateButton", [panel] { panel->OnUpdatetClk(); });
        PopIn(w.Object("Frame"));
    }
    if (GameObject* go = build("UIQuitGamePanel")) {
        auto* panel = go->AddComponent<UIQuitGamePanel>();
        Wiring w(r, *go);
        w.OnClick("Frame/CancelButton", [panel] { panel->OnCancleBtClk(); });
        w.OnClick("Frame/QuitButton", [panel] { panel->OnQuitBtClk(); });
        PopIn(w.Object("Frame"));
    }
    if (GameObject* go = build("UIOfflinePanel")) {
        auto* panel = go->AddComponent<UIOfflinePanel>();
        Wiring w(r, *go);
        w.OnClick("Frame/CloseButton", [panel] { panel->OnBackBtClk(); });
        w.OnClick("Frame/OkButton", [panel] { panel->OnOkBtClk(); });
        PopIn(w.Object("Frame"));
    }
    // Last of the dialogs: a notification draws over every other panel.
    if (GameObject* go = build("UINotiPanel")) {
        auto* panel = go->AddComponent<UINotiPanel>();
        Wiring w(r, *go);
        panel->headerTxt = w.Get<engine::Text>("Frame/TitleBar/Header");
        panel->subTxt = w.Get<engine::Text>("Frame/Message");
        w.OnClick("Frame/CloseButton", [panel] { panel->OnBackBtClk(); });
        w.OnClick("Frame/OkButton", [panel] { panel->OnOkBtClk(); });
        PopIn(w.Object("Frame"));
    }
    // The coins have a section of their own at the top of the file, outside "panels". Built after
    // the notification panel, they also fly over it.
    if (const json* coins = r.Member(r.root(), "", "EffectCollecting", false, true)) BuildCoinFlight(b, canvas, *coins);
    // The reader gathers the outcome of all the reads above, so it is asked only at the end. A
    // false result takes nothing down: the panels built so far stay on the canvas.
    return r.ok();
}
