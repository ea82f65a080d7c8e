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
#include "game/scene/NodePanels.h"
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

namespace {

constexpr float kFar = 10000;

// Shapes drawn anywhere, moved so that their box is centred on the origin, as an interface sprite.
std::shared_ptr<engine::Sprite> SpriteOf(std::vector<engine::VectorShape> shapes, const Color* tint = nullptr) {
    const engine::Rect box = engine::ShapeLibrary::BoundsOf(shapes);
    const Vector2 c = box.center();
    for (engine::VectorShape& s : shapes) {
        s.center = s.center - c;
        for (Vector2& p : s.points) p = p - c;
        if (tint) {
            s.color = *tint;
            s.gradient = false;
        }
    }
    return engine::Sprite::FromShapes(std::move(shapes), {std::max(box.width, 0.01f), std::max(box.height, 0.01f)});
}

class Builder {
public:
    explicit Builder(const std::filesystem::path& dataFolder, const std::string& file = "scene/dialogs.json")
        : r_(dataFolder, file) {
        libs_["icons"] = engine::ShapeLibrary::Load(dataFolder / "art" / "icons.json");
        libs_["effects"] = engine::ShapeLibrary::Load(dataFolder / "art" / "effects.json");
        libs_["props"] = engine::ShapeLibrary::Load(dataFolder / "art" / "props.json");
        if (const json* s = r_.Member(r_.root(), "", "styles", false, false)) styles_ = s;
    }

    DataReader& reader() { return r_; }

    // "#rrggbb" or "#rrggbbaa".
    Color ReadColor(const json& object, std::string_view where, std::string_view field, Color fallback) {
        std::string text;
        r_.Read(object, where, field, text, false);
        if (text.empty()) return fallback;
        const bool alpha = text.size() == 9;
        if (text[0] != '#' || (text.size() != 7 && !alpha) ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            r_.Fail(std::string(where) + "." + std::string(field), "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return fallback;
        }
        return Color::Hex(static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16)), alpha);
    }

    Vector2 ReadPair(const json& object, std::string_view where, std::string_view field, Vector2 fallback) {
        auto it = object.find(field);
        if (it == object.end()) return fallback;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            std::abs((*it)[0].get<double>()) > kFar || std::abs((*it)[1].get<double>()) > kFar) {
            r_.Fail(std::string(where) + "." + std::string(field), "must be two numbers [x, y]");
            return fallback;
        }
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }

    // A set of an art file named "file:set" (icons, effects, props).
    std::shared_ptr<engine::Sprite> Art(std::string_view name, const Color* tint = nullptr) {
        const size_t colon = name.find(':');
        if (colon == std::string_view::npos) return nullptr;
        auto lib = libs_.find(std::string(name.substr(0, colon)));
        if (lib == libs_.end() || !lib->second) return nullptr;
        const auto* shapes = lib->second->Get(name.substr(colon + 1));
        return shapes ? SpriteOf(*shapes, tint) : nullptr;
    }

    // A rounded rectangle (or circle) of a style, as a sprite: the rate button's two looks.
    std::shared_ptr<engine::Sprite> StyleSprite(std::string_view styleName, Vector2 size) {
        const json* style = Style(styleName, "sprites");
        if (!style) return nullptr;
        engine::VectorShape s;
        ApplyStyle(*style, std::string("styles.") + std::string(styleName), s);
        s.size = size;
        return engine::Sprite::FromShapes({s}, size);
    }

    GameObject* Node(const json& node, Transform* parent, std::string_view where, int index = 0) {
        std::string name = "Node";
        r_.Read(node, where, "name", name, true);
        if (const size_t at = name.find("{i}"); at != std::string::npos) name.replace(at, 3, std::to_string(index));
        GameObject* go = engine::CreateUIObject(name, parent);
        auto* rt = go->GetComponent<engine::RectTransform>();
        const Vector2 amin = ReadPair(node, where, "anchorMin", {0.5f, 0.5f});
        const Vector2 amax = ReadPair(node, where, "anchorMax", amin);
        rt->SetAnchors(amin, amax);
        rt->SetPivot(ReadPair(node, where, "pivot", {0.5f, 0.5f}));
        rt->SetSizeDelta(ReadPair(node, where, "size", {100, 100}));
        rt->SetAnchoredPosition(ReadPair(node, where, "pos", {0, 0}));

        const std::string at(where);
        engine::Image* image = nullptr;
        if (auto it = node.find("image"); it != node.end()) {
            const json* style = it->is_string() ? Style(it->get<std::string>(), at + ".image") : &*it;
            if (style) {
                image = go->AddComponent<engine::Image>();
                engine::VectorShape look;
                ApplyStyle(*style, at + ".image", look);
                image->shape.kind = look.kind;
                image->shape.cornerRadius = look.cornerRadius;
                image->shape.gradient = look.gradient;
                image->shape.gradientTo = look.gradientTo;
                image->shape.outline = look.outline;
                image->shape.outlineWidth = look.outlineWidth;
                image->color = look.color;
                bool raycast = true;
                r_.Read(*style, at + ".image", "raycast", raycast, false);
                image->raycastTarget = raycast;
            }
        }
        if (auto it = node.find("art"); it != node.end()) {
            std::string art;
            r_.Read(node, where, "art", art, true);
            image = image ? image : go->AddComponent<engine::Image>();
            image->sprite = Art(art);
            if (!image->sprite) r_.Fail(at + ".art", "names no set of an art file (\"icons:icon_coin\")");
            image->preserveAspect = true;
            image->raycastTarget = node.contains("button") || node.contains("press");
            image->color = ReadColor(node, where, "tint", Color::White());
        }
        if (const json* t = r_.Member(node, where, "text", false, false)) MakeText(*go, *t, at + ".text");
        if (node.contains("button")) {
            auto* b = go->AddComponent<engine::Button>();
            b->pressedScale = 0.93f;
            if (!image) r_.Fail(at, "a button needs an image to be pressed");
        }
        if (node.contains("press")) go->AddComponent<engine::EventTrigger>();
        if (const json* c = r_.Member(node, where, "children", true, false)) Children(*c, &go->transform(), at + ".children");
        bool active = true;
        r_.Read(node, where, "active", active, false);
        go->SetActive(active);
        return go;
    }

    void Children(const json& list, Transform* parent, const std::string& where) {
        for (size_t i = 0; i < list.size(); ++i) {
            const json& child = list[i];
            const std::string at = where + "[" + std::to_string(i) + "]";
            if (!child.is_object()) {
                r_.Fail(at, "must be a node object");
                continue;
            }
            int repeat = 1;
            r_.Read(child, at, "repeat", repeat, false, 1, 10);
            const Vector2 step = ReadPair(child, at, "step", {0, 0});
            for (int k = 1; k <= repeat; ++k) {
                GameObject* go = Node(child, parent, at, k);
                auto* rt = go->GetComponent<engine::RectTransform>();
                rt->SetAnchoredPosition(rt->anchoredPosition() + step * static_cast<float>(k - 1));
            }
        }
    }

private:
    const json* Style(std::string_view name, const std::string& where) {
        auto it = styles_ ? styles_->find(name) : json::const_iterator{};
        if (!styles_ || it == styles_->end() || !it->is_object()) {
            r_.Fail(where, "names no style of \"styles\"");
            return nullptr;
        }
        return &*it;
    }

    void ApplyStyle(const json& style, const std::string& where, engine::VectorShape& s) {
        std::string kind = "rounded";
        r_.Read(style, where, "kind", kind, false);
        s.kind = kind == "circle" ? engine::ShapeKind::Ellipse
                 : kind == "rect" ? engine::ShapeKind::Polygon
                                  : engine::ShapeKind::RoundedRect;
        r_.Read(style, where, "corner", s.cornerRadius, false, 0.f, 1000.f);
        s.color = ReadColor(style, where, "color", Color::White());
        if (style.contains("to")) {
            s.gradient = true;
            s.gradientTo = ReadColor(style, where, "to", s.color);
        }
        s.outline = ReadColor(style, where, "outline", Color::Black());
        r_.Read(style, where, "outlineWidth", s.outlineWidth, false, 0.f, 100.f);
    }

    void MakeText(GameObject& go, const json& t, const std::string& where) {
        auto* text = go.AddComponent<engine::Text>();
        r_.Read(t, where, "value", text->text, false);
        r_.Read(t, where, "size", text->fontSize, false, 4.f, 400.f);
        r_.Read(t, where, "bold", text->bold, false);
        text->color = ReadColor(t, where, "color", Color::White());
        std::string align = "center";
        r_.Read(t, where, "align", align, false);
        text->alignment = align == "left" ? engine::TextAlign::Left
                          : align == "right" ? engine::TextAlign::Right
                                             : engine::TextAlign::Center;
        text->verticalAlignment = engine::TextVAlign::Middle;
        text->bestFit = true;
        text->minFontSize = 16;
    }

    DataReader r_;
    std::map<std::string, std::shared_ptr<const engine::ShapeLibrary>> libs_;
    const json* styles_ = nullptr;
};

using Wiring = NodeWiring;

// A slider that only shows the switch's value: the fill is its child "Fill".
engine::Slider* SwitchSlider(Wiring& w, const std::string& path) {
    GameObject* track = w.Object(path);
    if (!track) return nullptr;
    auto* slider = track->AddComponent<engine::Slider>();
    slider->interactable = false;
    if (Transform* fill = track->transform().Find("Fill"))
        slider->fillRect = fill->gameObject().GetComponent<engine::RectTransform>();
    if (Transform* knob = track->transform().Find("KnobArea/Knob"))
        slider->handleRect = knob->gameObject().GetComponent<engine::RectTransform>();
    return slider;
}

void WireSwitches(Wiring& w, UISoundSwitchesPanel& p) {
    const auto one = [&w](const std::string& name, engine::Weak<engine::Button>& on, engine::Weak<engine::Button>& off,
                          engine::Weak<GameObject>& onText, engine::Weak<GameObject>& offText,
                          engine::Weak<engine::Slider>& slider) {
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

// Dialogs pop in, in real time: they are shown while the game is paused.
void PopIn(GameObject* frame) {
    if (!frame) return;
    auto* anim = frame->AddComponent<engine::UIAnimator>();
    anim->useUnscaledTime = true;
    anim->AddState("Show", {.duration = 0.22f, .scale = engine::Curve{{{0, 0.7f}, {0.7f, 1.05f}, {1, 1}}}});
    anim->defaultState = "Show";
}

void WireShop(Builder& b, Wiring& w, UIShopPanel& shop, const std::filesystem::path& dataFolder) {
    shop.weaponShop = w.Object("WeaponShop");
    shop.moneyShop = w.Object("LuckyShop");
    engine::Weak<GameObject>* groups[3] = {&shop.GiftWeapon1Group, &shop.GiftWeapon2Group, &shop.GiftWeapon3Group};
    engine::Weak<engine::Button>* buys[3] = {&shop.GiftWeapon1Btn, &shop.GiftWeapon2Btn, &shop.GiftWeapon3Btn};
    engine::Weak<GameObject>* boughts[3] = {&shop.OnrewardWeapon1, &shop.OnrewardWeapon2, &shop.OnrewardWeapon3};
    engine::Weak<engine::Image>* pictures[3] = {&shop.giftWeapon1Img, &shop.giftWeapon2Img, &shop.giftWeapon3Img};
    engine::Weak<engine::Text>* prices[3] = {&shop.gift1PriceText, &shop.gift2PriceText, &shop.gift3PriceText};
    void (UIShopPanel::*infos[3])() = {&UIShopPanel::OnMouseDown_WeaponInfo1, &UIShopPanel::OnMouseDown_WeaponInfo2,
                                       &UIShopPanel::OnMouseDown_WeaponInfo3};
    for (int i = 0; i < 3; ++i) {
        const std::string slot = "WeaponShop/Slots/Slot" + std::to_string(i + 1);
        *groups[i] = w.Object(slot);
        *buys[i] = w.Get<engine::Button>(slot + "/Full/BuyButton");
        *boughts[i] = w.Object(slot + "/Full/Owned");
        *pictures[i] = w.Get<engine::Image>(slot + "/Full/Picture");
        *prices[i] = w.Get<engine::Text>(slot + "/Full/Price/Amount");
        if (auto* press = w.Get<engine::EventTrigger>(slot))
            press->onPointerDown.Add([&shop, f = infos[i]](engine::PointerEventData&) { (shop.*f)(); });
    }
    shop.weaponInfo = w.Object("WeaponShop/WeaponInfo");
    shop.nameWeaponText = w.Get<engine::Text>("WeaponShop/WeaponInfo/Name");
    shop.damagePerBullet = w.Get<engine::Text>("WeaponShop/WeaponInfo/Damage/Value");
    shop.bulletPerShot = w.Get<engine::Text>("WeaponShop/WeaponInfo/PerShot/Value");
    shop.totalBullet = w.Get<engine::Text>("WeaponShop/WeaponInfo/Magazine/Value");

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
    w.OnClick("ShopBackButton", [&shop] { shop.OnClickBackBtn(); });

    auto weapons = engine::SkeletonDataCache::GetAttachments(dataFolder / "skeletons" / "weapons.json");
    shop.weaponSprite = [weapons](const WeaponInfo& info) -> std::shared_ptr<const engine::Sprite> {
        const engine::Attachment* a = weapons ? weapons->Find(info.attachmentName) : nullptr;
        return a ? SpriteOf(a->shapes) : nullptr;
    };
    // Skins have no pictures of their own yet: the gift box stands for them.
    auto skin = b.Art("icons:icon_gift");
    shop.skinSprite = [skin](const SkinInfo&) -> std::shared_ptr<const engine::Sprite> { return skin; };
}

void WireRate(Builder& b, Wiring& w, UIRatePanel& rate) {
    rate.ratePanel = w.Object("Frame/RatePage");
    rate.thankPanel = w.Object("Frame/ThankPage");
    rate.feedbackPanel = w.Object("Frame/FeedbackPage");
    rate.rateBtn = w.Get<engine::Button>("Frame/RatePage/RateButton");
    rate.hideBtn = w.Get<engine::Button>("Frame/CloseButton");
    rate.highlight = w.Object("Frame/RatePage/Hint");
    for (int i = 1; i <= 5; ++i) {
        engine::Button* star = w.Get<engine::Button>("Frame/RatePage/Stars/Star" + std::to_string(i));
        rate.starList.emplace_back(star);
        // The star's picture is its whole look.
        if (auto* img = star ? star->GetComponent<engine::Image>() : nullptr) {
            img->color = Color::White();
            img->preserveAspect = true;
        }
    }
    DataReader& r = b.reader();
    const json* colours = r.Member(r.root(), "", "rate", false, true);
    if (colours) {
        const Color unlit = b.ReadColor(*colours, "rate", "starOff", Color::Hex(0x55607f));
        const Color lit = b.ReadColor(*colours, "rate", "starOn", Color::Hex(0xffd34d));
        rate.defaultStar = b.Art("icons:icon_star", &unlit);
        rate.highlightStar = b.Art("icons:icon_star", &lit);
        rate.defaultRateColor = b.ReadColor(*colours, "rate", "textOff", Color::Hex(0x9aa3c0));
        rate.highlightRateColor = b.ReadColor(*colours, "rate", "textOn", Color::White());
    }
    if (engine::Button* btn = rate.rateBtn.get()) {
        const Vector2 size = btn->GetComponent<engine::RectTransform>()->sizeDelta();
        rate.defaultRate = b.StyleSprite("buttonOff", size);
        rate.highlightRate = b.StyleSprite("buttonGreen", size);
        if (auto* img = btn->GetComponent<engine::Image>()) img->color = Color::White();
        auto* pulse = btn->gameObject().AddComponent<engine::UIAnimator>();
        pulse->useUnscaledTime = true;
        pulse->AddState("Pulse", {.duration = 0.9f, .loop = true, .scale = engine::Curve{{{0, 1}, {0.5f, 1.08f}, {1, 1}}}});
        pulse->defaultState = "Pulse";
    }
    w.OnClick("Frame/CloseButton", [&rate] { rate.OnBackBtClk(); });
    w.OnClick("Frame/ThankPage/OkButton", [&rate] { rate.OnBackBtClk(); });
    w.OnClick("Frame/FeedbackPage/FeedbackButton", [&rate] { rate.OnClick_FeedbackBt(); });
    w.OnClick("Frame/FeedbackPage/LaterButton", [&rate] { rate.OnBackBtClk(); });
    std::string mail;
    if (const json* settings = r.Member(r.root(), "", "settings", false, false))
        r.Read(*settings, "settings", "feedbackMail", mail, false);
    UIRatePanel::feedbackMail = mail;
}

Transform* FindDeep(Transform& root, std::string_view name) {
    for (Transform* c : root.children()) {
        if (c->gameObject().name == name) return c;
        if (Transform* found = FindDeep(*c, name)) return found;
    }
    return nullptr;
}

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
    r.Read(node, "EffectCollecting", "count", effect->count, false, 1, 50);
    r.Read(node, "EffectCollecting", "delayDoEffect", effect->delayDoEffect, false, 0.f, 5.f);
    const Vector2 spread = b.ReadPair(node, "EffectCollecting", "randomValue", {-2, 2});
    const Vector2 coinSize = b.ReadPair(node, "EffectCollecting", "coinSize", {90, 90});
    auto sprite = b.Art("effects:coin");
    effect->effectCollectingObjPrf = [sprite, spread, coinSize](Transform* parent) {
        GameObject* coin = engine::CreateUIObject("Coin", parent);
        coin->GetComponent<engine::RectTransform>()->SetSizeDelta(coinSize);
        auto* img = coin->AddComponent<engine::Image>();
        img->sprite = sprite;
        img->preserveAspect = true;
        img->raycastTarget = false;
        auto* flight = coin->AddComponent<EffectCollectingObject>();
        flight->randomValue = spread;
        return coin;
    };
}

}  // namespace

bool BuildDialogPanels(engine::Scene& /*scene*/, Transform& canvas, const GameSceneOptions& options) {
    Builder b(options.dataFolder);
    DataReader& r = b.reader();
    const json* panels = r.Member(r.root(), "", "panels", false, true);
    const auto build = [&](const char* name) -> GameObject* {
        const json* node = panels ? r.Member(*panels, "panels", name, false, true) : nullptr;
        return node ? b.Node(*node, &canvas, std::string("panels.") + name) : nullptr;
    };

    if (GameObject* go = build("UIShopPanel")) {
        auto* shop = go->AddComponent<UIShopPanel>();
        Wiring w(r, *go);
        WireShop(b, w, *shop, options.dataFolder);
        if (GameObject* counter = w.Object("Header/Gold"))
            counter->AddComponent<UIHeaderGoldButton>()->valueTxt = w.Get<engine::Text>("Header/Gold/Amount");
    }
    if (GameObject* go = build("UIPausePanel")) {
        auto* pause = go->AddComponent<UIPausePanel>();
        Wiring w(r, *go);
        WireSwitches(w, *pause);
        w.OnClick("Frame/HomeButton", [pause] { pause->OnClick_HomeButton(); });
        w.OnClick("Frame/ContinueButton", [pause] { pause->OnClick_ContinueButton(); });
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
    if (const json* coins = r.Member(r.root(), "", "EffectCollecting", false, true)) BuildCoinFlight(b, canvas, *coins);
    return r.ok();
}

namespace {
class NodeBuilderOf final : public NodeBuilder {
public:
    explicit NodeBuilderOf(Builder& b) : b_(b) {}
    DataReader& reader() override { return b_.reader(); }
    GameObject* Node(const json& node, Transform* parent, std::string_view where, int index) override {
        return b_.Node(node, parent, where, index);
    }
    std::shared_ptr<engine::Sprite> Art(std::string_view name, const Color* tint) override { return b_.Art(name, tint); }
    std::shared_ptr<engine::Sprite> StyleSprite(std::string_view style, Vector2 size) override {
        return b_.StyleSprite(style, size);
    }
    std::shared_ptr<engine::Sprite> SpriteOfShapes(std::vector<engine::VectorShape> shapes) override {
        return SpriteOf(std::move(shapes));
    }
    Color ReadColor(const json& object, std::string_view where, std::string_view field, Color fallback) override {
        return b_.ReadColor(object, where, field, fallback);
    }

private:
    Builder& b_;
};
}  // namespace

bool BuildNodePanels(const std::filesystem::path& dataFolder, const std::string& file,
                     const std::function<void(NodeBuilder&)>& wire) {
    Builder b(dataFolder, file);
    NodeBuilderOf nodes(b);
    wire(nodes);
    return b.reader().ok();
}
